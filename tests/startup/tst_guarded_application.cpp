/*
 * Throws from a zero timer inside the event loop and checks that the application object passes the
 * exception's text to its error hook once, and that a later timer still fires.
 */
#include "startup/guarded_application.h"

#include "engine/core/error_hook.h"

#include <QTimer>
#include <QtTest>

#include <stdexcept>

// Errors that escape plain Qt event handling, outside the engine's own dispatch.
class TestGuardedApplication : public QObject
{
    Q_OBJECT

private slots:
    void errorInAQtEventIsReportedAndTheLoopGoesOn()
    {
        auto *application = qobject_cast<GuardedApplication *>(QCoreApplication::instance());
        QVERIFY(application);
        ErrorHook hook;
        QStringList reported;
        hook.setHandler([&](const QString &message) { reported << message; });
        application->setErrorHook(&hook);

        bool laterRan = false;
        QTimer::singleShot(0, this, [] { throw std::runtime_error("reply without body"); });
        QTimer::singleShot(5, this, [&] { laterRan = true; });
        QTRY_VERIFY(laterRan);
        QCOMPARE(reported, QStringList{QStringLiteral("reply without body")});
        // The hook is a local that dies with this function, while the application lives on in
        // main.
        application->setErrorHook(nullptr);
    }
};

// Written out because the test needs a GuardedApplication as the instance.
int main(int argc, char *argv[])
{
    GuardedApplication application(argc, argv);
    TestGuardedApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guarded_application.moc"
