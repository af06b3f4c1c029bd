#pragma once

#include "engine/platform/directories.h"
#include "engine/platform/mail_composer.h"
#include "screens/catalogue/product_sheet_state.h"

// The mail with which the product sheet shares its article: one recipient left for the user,
// the company's subject, the description (and the features text, when it says more) as HTML,
// and the article's pictures from its media folder.
namespace ProductSheetMail {

MailMessage message(const ProductSheetState &state, const Directories &directories, const QString &companyName);

// The pictures of the article's media folder ("Images/" + its folder name in the temporary
// directory) in name order: files whose name holds ".jpg" or ".png", the thumbnails excepted.
QList<MailAttachment> pictures(const ProductSheetState &state, const Directories &directories);

} // namespace ProductSheetMail
