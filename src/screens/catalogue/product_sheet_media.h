#pragma once

#include "screens/catalogue/media_strip.h"
#include "screens/catalogue/product_sheet_state.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

struct ScreenContext;
class ActivityIndicator;
class Application;
class Engine;
class GroupObject;
class MediaPreview;
class SceneBusyIndicator;
class ScreenCallbacks;
class TableRow;
struct AppState;

// The product sheet's media: the strip of the article's pictures, videos and documents (the
// row "recursos"), brought in step with the image server as the sheet opens (MediaSync), and
// what a tile opens: a picture in the image viewer, a video or a PDF document in a preview
// over the sheet, or the system's own program for what this platform cannot show.
class ProductSheetMedia
{
public:
    static constexpr int viewerZoomMs = 250;

    struct Hooks
    {
        std::function<bool()> overlayOpen; // an overlay of the sheet's is taken to be open
        std::function<void()> redrawRows;
        std::function<void(const QString &titleKey, const QString &messageKey)> alert;
    };

    ProductSheetMedia(const ScreenContext &context, const ScreenCallbacks &callbacks, SceneBusyIndicator &busy,
                      const ProductSheetState &state, Hooks hooks);
    ~ProductSheetMedia();
    ProductSheetMedia(const ProductSheetMedia &) = delete;
    ProductSheetMedia &operator=(const ProductSheetMedia &) = delete;

    // Starts bringing the media folder in step, with the indicator; previews open over `view`.
    void startSync(GroupObject &view);
    void drawRow(TableRow &row);
    void closePreview();
    // The strip goes when the sheet is drawn anew.
    void dropped() { m_strip = nullptr; }

    MediaStrip *strip() const { return m_strip; }
    MediaPreview *preview() const { return m_preview.get(); }

private:
    AppState &app() const;
    Engine &engine() const;

    QString folder() const;
    void synced(bool listRead);
    void open(const MediaStrip::Tile &tile);
    void openPicture(const QString &file);
    void playVideo(const QString &file);
    void videoFailed(const QString &path);
    void openDocument(const QString &file);
    void openWithSystem(const QString &path, const QString &messageKey);

    Application &m_app;
    ActivityIndicator &m_indicator;
    const ScreenCallbacks &m_callbacks;
    SceneBusyIndicator &m_busy;
    const ProductSheetState &m_state;
    Hooks m_hooks;
    QPointer<GroupObject> m_view;
    QPointer<MediaStrip> m_strip;
    std::unique_ptr<MediaPreview> m_preview;
};
