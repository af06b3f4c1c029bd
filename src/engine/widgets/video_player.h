#pragma once

#include "engine/core/stage_widget_placement.h"

#include <QObject>
#include <QRectF>
#include <QString>

#include <functional>

class QAudioOutput;
class QMediaPlayer;
class QPushButton;
class QSlider;
class QVideoWidget;

// A local video played over the stage, with its controls (play / pause and the position) under
// the picture, at a rectangle in content units that follows the stage's scale.
//
//     VideoPlayer player(stage, {0, 45, 320, 435});
//     player.setFailureHandler([](const QString &reason) { ... say the video cannot be played ... });
//     if (!player.play(path)) ... the same, at once ...
//
// play() refuses at once a missing file and a platform without a media backend; a file the
// backend cannot decode is reported later, once, through the failure handler (from the event
// loop, never from inside play()). Destroying the object stops the video and removes the view.
class VideoPlayer
    : public QObject
    , public StageWidgetPlacement
{
    Q_OBJECT

public:
    using FailureHandler = std::function<void(const QString &reason)>;

    VideoPlayer(Stage &stage, const QRectF &geometry);
    ~VideoPlayer() override;

    void setFailureHandler(FailureHandler handler) { m_onFailure = std::move(handler); }
    bool play(const QString &path);
    void togglePause();
    bool hasFailed() const { return !m_error.isEmpty(); }
    QString errorText() const { return m_error; }

    QMediaPlayer *mediaPlayer() const { return m_player; }

private:
    void fail(const QString &reason);
    void followPosition(qint64 position);

    QVideoWidget *m_video = nullptr;
    QPushButton *m_pause = nullptr;
    QSlider *m_position = nullptr;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    FailureHandler m_onFailure;
    QString m_error;
};
