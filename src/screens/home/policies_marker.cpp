#include "screens/home/policies_marker.h"

#include "app/log.h"
#include "engine/platform/whole_file.h"

#include <QFileInfo>

namespace PoliciesMarker {

QString fileName()
{
    return QStringLiteral("privacy.txt");
}

bool accepted(const Directories &directories)
{
    return QFileInfo::exists(directories.filePath(Directories::Base::Caches, fileName()));
}

bool write(const Directories &directories, const QString &userCode)
{
    if (WholeFile::write(directories.filePath(Directories::Base::Caches, fileName()), userCode.toUtf8() + "\n1\n"))
        return true;
    AppLog::debugPrint(QStringLiteral("policies"), QStringLiteral("write"),
                       QStringLiteral("the marker was not written"));
    return false;
}

} // namespace PoliciesMarker
