#pragma once

// The house of the documents' screen tests: the cart's fixture (a local store made as the
// start-up makes it, customer C1 signed in) with history documents, receipts and commercial
// documents written to their tables, and the rows of the scene shown read back as texts.

#include "data/readers_documents.h"
#include "screens/documents/document_list_scene.h"
#include "screens/documents/history_scene.h"
#include "screens/documents/receipts_scene.h"

#include "cart_fixture.h"
#include "ftp_fixture.h"

#include <QDir>

struct DocumentsFixture : CartFixture
{
    explicit DocumentsFixture(QSize window = QSize(375, 667), EditionSettings edition = {})
        : CartFixture(window, std::move(edition))
    {
    }

    // The edition's account on a loopback server, with the folders the back office keeps.
    bool useFtpServer(const FtpFixture &server) const
    {
        EditionSettings &settings = state().settings;
        settings.ftpHost = server.host();
        settings.ftpUser = server.options().user;
        settings.ftpPass = SecretText(server.options().password);
        settings.ftpPort = server.port();
        settings.ftpFolder = QStringLiteral("Ed/");
        return QDir(server.rootPath()).mkpath(QStringLiteral("Ed/actions"))
            && QDir(server.rootPath()).mkpath(QStringLiteral("Ed/docs"));
    }
    // An account whose server is down.
    void useNoFtpServer(quint16 closedPort) const
    {
        state().settings.ftpHost = QStringLiteral("127.0.0.1");
        state().settings.ftpPort = closedPort;
    }

    bool insert(const QString &table, const QVariantMap &row) const
    {
        QStringList marks;
        for (qsizetype index = 0; index < row.size(); ++index)
            marks << QStringLiteral("?");
        return run(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, row.keys().join(u','), marks.join(u',')),
            row.values());
    }

    template<typename SceneType>
    SceneType *scene(const QString &name) const
    {
        return dynamic_cast<SceneType *>(harness->scenes().scene(name));
    }
    DocumentListScene *listScene() const { return dynamic_cast<DocumentListScene *>(harness->scenes().currentScene()); }

    // Every text drawn in each row in sight, joined by " | ".
    QStringList shownRows() const { return shownRows(listScene()->table()); }
    static QStringList shownRows(TableView *table)
    {
        QStringList rows;
        for (int index : table->renderedRows())
            rows << textsIn(*table->renderedRow(index)).join(QStringLiteral(" | "));
        return rows;
    }
    void tapRow(int index) const
    {
        TableView *table = listScene()->table();
        harness->tap(table->renderedRow(index)->stageBounds().center());
    }
    // Lets the remove-filter bar's delayed steps run.
    void tapRemoveFilter() const
    {
        harness->tap(listScene()->removeFilterRect().center());
        harness->advance(400);
    }

    static QStringList textsIn(const GroupObject &group)
    {
        QStringList texts;
        for (DisplayObject *child : group.children()) {
            if (child->isRemoved())
                continue;
            if (auto *text = qobject_cast<TextObject *>(child))
                texts << text->text();
            if (auto *inner = qobject_cast<GroupObject *>(child))
                texts << textsIn(*inner);
        }
        return texts;
    }
};
