#pragma once

#include <QString>

// Article and coupon codes as names for files and folders (image folders, answer files of the
// online queries) and back. Each of the ten characters that file systems refuse or treat
// specially is replaced everywhere by its marker, in this order:
//     \ "@1@"   / "@2@"   : "@3@"   * "@4@"   ? "@5@"   " "@6@"   < "@7@"   > "@8@"
//     | "@9@"   U+00BA (masculine ordinal) "@10@"
// The reverse replaces the markers in the same order. The marker order is part of the stored
// names (answer handlers turn file names back into codes), so it never changes.
namespace FileSafeCode {

QString toFileSafe(const QString &code);    // ReplaceCodiArticle
QString fromFileSafe(const QString &name);  // ReturnCodiArticle

} // namespace FileSafeCode
