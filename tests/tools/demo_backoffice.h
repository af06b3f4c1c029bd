#pragma once

// The demo back office on loopback: an edition written by the demo generator and served by its
// serve script (FTP and HTTP), with the deployment the app would read at launch. The demo tests
// and the whole-app benchmarks start from it; the servers stop with the object.
//
//     DemoBackOffice office;
//     if (!office.start(data)) fail(office.problem());
//     Application app(engine, office.edition());

#include "demo_serve_support.h"
#include "edition_writer.h"

#include "startup/deployment_file.h"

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

    // Writes the edition of `data`, starts its servers (with serve's `extraArguments`) and reads
    // the deployment they wrote.
    bool start(const DemoData::Options &data, const QStringList &extraArguments = {})
    {
        if (!m_out.isValid() || !m_work.isValid())
            return fail(QStringLiteral("no temporary folder"));
        EditionWriter::Options options;
        options.outputFolder = m_out.path();
        options.data = data;
        QString error;
        if (!EditionWriter::write(options, &error))
            return fail(error);
        const QString settingsFile = m_work.filePath(QStringLiteral("deployment.json"));
        if (!serve(settingsFile, extraArguments))
            return false;
        return readDeployment(settingsFile);
    }

    const EditionSettings &edition() const { return m_edition; }
    // The folder the servers serve: the edition is its "Pellamo/".
    QString servedFolder() const { return m_out.path(); }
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
    bool serve(const QString &settingsFile, const QStringList &extraArguments)
    {
        m_serve.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_serve.start(QStringLiteral(PELLAMO_SYSTEM_PYTHON),
                      QStringList{DemoServeSupport::serveScript(), QStringLiteral("--out"), m_out.path(),
                                  QStringLiteral("--settings"), settingsFile}
                          + extraArguments);
        QByteArray output;
        if (!DemoServeSupport::waitForReady(m_serve, output))
            return fail(QString::fromUtf8(output));
        return true;
    }

    bool readDeployment(const QString &settingsFile)
    {
        qputenv(Deployment::environmentVariable, settingsFile.toUtf8());
        const Deployment::Reading deployment = Deployment::read();
        qunsetenv(Deployment::environmentVariable);
        if (!deployment.problems.isEmpty())
            return fail(deployment.problems.join(u'\n'));
        m_edition = deployment.edition;
        return true;
    }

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
