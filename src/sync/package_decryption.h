#pragma once

#include "app/failure.h"

#include <QString>

// DecryptFile: data packages may arrive encrypted as `openssl enc -aes-256-cbc -pbkdf2 -salt
// -pass pass:<PackageKey>` writes them, so a back office encrypts them with the standard
// command. The file is replaced by its decryption only when it decrypts to a zip archive; a
// wrong key, a file that was never encrypted or a corrupt one leaves it unchanged and answers
// a Data failure; no key an InvalidRequest, a file that cannot be read or written a LocalFile.
namespace PackageDecryption {

Status decryptFile(const QString &path, const QString &packageKey);

} // namespace PackageDecryption
