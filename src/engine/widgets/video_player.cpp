/*
 * Builds a frame with a picture, a pause button and a position slider, and wires them to a media
 * player by signals. The player drives the slider's range and value, and dragging the slider seeks
 * the player. Failures found by play() come back as its result, while those the player signals
 * later go through fail() to the handler; both leave their text in m_error, which also serves as
 * the failed flag.
 */
#include "engine/widgets/video_player.h"

#include <QAudioOutput>
#include <QBoxLayout>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPushButton>
#include <QSlider>
#include <QUrl>
#include <QVideoWidget>

VideoPlayer::VideoPlayer(Stage &stage, const QRectF &geometry)
    : StageWidgetPlacement(stage, new QWidget, geometry)
{
    QWidget *frame = widget();
    frame->setAutoFillBackground(true);
    frame->setStyleSheet(QStringLiteral("background: black; color: white;"));
    m_video = new QVideoWidget(frame);
    m_pause = new QPushButton(QStringLiteral("\u23EF"), frame);
    m_pause->setFlat(true);
    m_position = new QSlider(Qt::Horizontal, frame);
    auto *controls = new QHBoxLayout;
    controls->addWidget(m_pause);
    controls->addWidget(m_position, 1);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(m_video, 1);
    layout->addLayout(controls);

    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);
    connect(m_pause, &QPushButton::clicked, this, &VideoPlayer::togglePause);
    // Slider values are milliseconds, the unit in which the player gives duration and position.
    connect(m_player, &QMediaPlayer::durationChanged, m_position,
            [this](qint64 duration) { m_position->setRange(0, static_cast<int>(duration)); });
    connect(m_player, &QMediaPlayer::positionChanged, this, &VideoPlayer::followPosition);
    // sliderMoved comes from the user's dragging and not from setValue(), so the updates in
    // followPosition() do not seek the player in turn.
    connect(m_position, &QSlider::sliderMoved, m_player, [this](int position) { m_player->setPosition(position); });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &message) { fail(message); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            fail(QStringLiteral("the video cannot be decoded"));
    });
}

VideoPlayer::~VideoPlayer()
{
    m_player->stop();
    // The video goes with the placement's widget, later: the player must let go of it first.
    m_player->setVideoOutput(nullptr);
}

bool VideoPlayer::play(const QString &path)
{
    // Clearing the text also resets hasFailed(), which lets fail() report once more for the new
    // video.
    m_error.clear();
    if (!QFileInfo(path).isFile()) {
        // Refusals here are told by the return value and errorText(); the failure handler is not
        // called.
        m_error = QStringLiteral("%1: file not found").arg(QFileInfo(path).fileName());
        return false;
    }
    if (!m_player->isAvailable()) {
        m_error = QStringLiteral("no media backend on this platform");
        return false;
    }
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
    return true;
}

void VideoPlayer::togglePause()
{
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
    else
        m_player->play();
}

// One report per video: the backend may raise an error and an invalid status for one cause.
void VideoPlayer::fail(const QString &reason)
{
    if (hasFailed())
        return;
    // The text must never be empty, as hasFailed() tests just that. It is set before stop(), so a
    // further error raised while stopping is ignored.
    m_error = reason.isEmpty() ? QStringLiteral("the video cannot be played") : reason;
    m_player->stop();
    if (m_onFailure)
        m_onFailure(m_error);
}

void VideoPlayer::followPosition(qint64 position)
{
    // While the user holds the slider, playback must not pull it out of their hand.
    if (!m_position->isSliderDown())
        m_position->setValue(static_cast<int>(position));
}
