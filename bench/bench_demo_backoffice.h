#pragma once

// The demo back office for a benchmark: an edition of `articles` articles written by the demo
// generator and served on loopback by its serve script (FTP and HTTP), with the deployment the
// app would read at launch. The servers stop with the object.
//
//     DemoBackOffice office;
//     if (!office.start(50000)) fail(office.problem());
//     Application app(engine, office.edition());

#include "demo_serve_support.h"
#include "edition_writer.h"

#include "startup/deployment_file.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

class DemoBackOffice
{
public:
    DemoBackOffice() = default;
    DemoBackOffice(const DemoBackOffice &) = delete;
    DemoBackOffice &operator=(const DemoBackOffice &) = delete;
    ~DemoBackOffice()
    {
        if (m_serve.state() != QProcess::NotRunning) {
            m_serve.terminate();
            m_serve.waitForFinished(15000);
        }
    }

    bool start(int articles)
    {
        if (!m_out.isValid() || !m_work.isValid())
            return fail(QStringLiteral("no temporary folder"));
        EditionWriter::Options options;
        options.outputFolder = m_out.path();
        options.data.articleCount = articles;
        options.data.referenceDate = QDate::currentDate();
        QString error;
        if (!EditionWriter::write(options, &error))
            return fail(error);
        const QString settingsFile = m_work.filePath(QStringLiteral("deployment.json"));
        m_serve.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_serve.start(QStringLiteral(PELLAMO_SYSTEM_PYTHON),
                      {DemoServeSupport::serveScript(), QStringLiteral("--out"), m_out.path(),
                       QStringLiteral("--settings"), settingsFile});
        QByteArray output;
        if (!DemoServeSupport::waitForReady(m_serve, output))
            return fail(QString::fromUtf8(output));
        qputenv(Deployment::environmentVariable, settingsFile.toUtf8());
        const Deployment::Reading deployment = Deployment::read();
        qunsetenv(Deployment::environmentVariable);
        if (!deployment.problems.isEmpty())
            return fail(deployment.problems.join(u'\n'));
        m_edition = deployment.edition;
        return true;
    }

    const EditionSettings &edition() const { return m_edition; }
    // The served edition folder, as a local path.
    QString editionFolder() const { return m_out.filePath(EditionWriter::editionFolderName()); }
    // A file of the edition folder as an FTP address (without the account).
    QString ftpUrl(const QString &relativePath) const
    {
        return QStringLiteral("ftp://%1:%2/%3%4")
            .arg(m_edition.ftpHost)
            .arg(m_edition.ftpPort)
            .arg(m_edition.ftpFolder, relativePath);
    }
    QString problem() const { return m_problem; }

private:
    bool fail(const QString &problem)
    {
        m_problem = problem;
        return false;
    }

    QTemporaryDir m_out;
    QTemporaryDir m_work;
    QProcess m_serve;
    EditionSettings m_edition;
    QString m_problem;
};
