#pragma once

#include "data/document_filters.h"
#include "data/records_documents.h"
#include "screens/documents/document_list_scene.h"

// The history `docshistory`: the back office's documents and this device's orders, newest
// first, narrowed by type, dates and a text (a number, or the code of an article in its
// lines). A row's options box views the document in the cart's document view, asks the back
// office for a copy, or repeats it into the cart.
//
// Opened with {tipo} "P", "A" or "F" while the edition separates the history by type, the
// scene is bound to that type: its title, its type filter and what removing the filters
// returns to.
class HistoryScene : public DocumentListScene
{
public:
    static constexpr int dataCheckDelayMs = 500;
    static constexpr int viewSlideMs = 200;
    static constexpr int repeatSlideMs = 250;

    explicit HistoryScene(const ScreenContext &context);

    void resumeSearch(const std::optional<SearchResult> &result) override;

    // The rows in force (the filtered list, or every document without a filter).
    const QList<HistoryDocument> &shownDocuments() const;

protected:
    void build(const SceneEvent &event) override;
    void shown(const SceneEvent &event) override;

    QString title() const override;
    bool offersSearch() const override;
    QString searchKind() const override { return QStringLiteral("doc"); }
    int rowCount() const override { return int(shownDocuments().size()); }
    void renderRow(TableRow &row) override;
    void rowTouched(int index) override;
    void optionChosen(const PopupResult &result) override;
    void clearFilters() override;
    void refilter() override;
    void goBack() override;

private:
    void viewDocument(const HistoryDocument &document);
    void requestCopy(const HistoryDocument &document);
    void askRepeat(const HistoryDocument &document);
    void repeat(const HistoryDocument &document);
    bool isBound() const;
    void notice(const QString &title, const QString &message,
                const QString &buttonKey = QStringLiteral("action_accept"));

    QString m_boundType;
    DocumentFilters::HistoryFilter m_filter;
    QList<HistoryDocument> m_filtered;
    bool m_filterActive = false;
};
