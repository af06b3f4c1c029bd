/*
 * Starts the application, sizes and shows the stage window, and runs the event loop. Without a
 * configured deployment the loop still runs, but app.start() is replaced by a report that also
 * goes to stderr.
 */
#include "engine/core/engine.h"
#include "engine/core/error_hook.h"
#include "engine/core/stage.h"
#include "engine/core/stage_view.h"
#include "engine/core/system_events.h"
#include "screens/screens_application.h"
#include "startup/deployment_file.h"
#include "startup/guarded_application.h"

#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Declared first so that it is destroyed last, after the app and its view.
    GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pellamo"));

    const Deployment::Reading deployment = Deployment::read();
    for (const QString &problem : deployment.problems)
        qWarning("%s", qPrintable(problem));

    // A phone fills its screen; the desktop gets a phone-sized window. The stage picks its
    // content area from the pixels of either.
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    const QSize window = QGuiApplication::primaryScreen()->size();
#else
    const QSize window(360, 640);
#endif
    ScreensApplication app(Engine::forApp(window), deployment.edition);
    Engine &engine = app.engine();
    engine.stage().view().setWindowTitle(QStringLiteral("pellamo"));
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    engine.stage().view().showFullScreen();
#else
    engine.stage().view().show();
#endif
    engine.system().post(SystemEvent::ApplicationStart);
    application.setErrorHook(&engine.errors());
    if (deployment.configured())
        app.start();
    else
        std::fprintf(stderr, "%s\n", qPrintable(app.reportNoBackOffice()));

    const int result = application.exec();
    // The app is destroyed before the application object, so the pointer to its engine's error
    // hook is withdrawn while the engine still exists.
    application.setErrorHook(nullptr);
    return result;
}
