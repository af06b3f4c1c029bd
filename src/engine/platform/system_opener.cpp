/*
 * Passes the URL unchanged to Qt's desktop services and returns their answer.
 */
#include "engine/platform/system_opener.h"

#include <QDesktopServices>

bool DesktopOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
