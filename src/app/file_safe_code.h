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

QString toFileSafe(const QString &code);   // ReplaceCodiArticle
QString fromFileSafe(const QString &name); // ReturnCodiArticle

// Whether a text holds a C0 or C1 control, DEL, or a Unicode line or paragraph separator.
bool holdsControlCharacter(const QString &text);
// Whether a name built from outside data may stand for one file or folder of its own: not
// empty, not "." or "..", no path separator of any platform and no control character. The
// one check for every name that comes from codes, replies or downloaded data.
bool isPlainFileName(const QString &name);

} // namespace FileSafeCode
