#pragma once

#include "demo_data.h"

#include <QString>
#include <QStringList>

// Writes a complete edition folder as the back office publishes it, below an output folder
// that stands for the FTP account's root (and the web server's):
//
//   <out>/<FtpFolder>/ver.dll, version_en_revision.json, cliente.json, fileinfo.dll,
//                     PELLAMO2.zip (the anonymous catalogue), the image packages,
//                     DocComerciales.zip
//                     users/<code>/  PELLAMO2.zip, fileinfo.dll, <code>.nd, DurvelPC.dll,
//                                    the image packages, DocComerciales.zip
//                     docs/, actions/   (empty: the app uploads into them)
//                     TrestalIMG/<file-safe code>/thumb.jpg     (served over HTTP)
//                     DocumentosComerciales/<file>.pdf          (served over HTTP)
//
// The folder is built beside its final place and renamed into it, so a failed run leaves the
// previous folder as it was.
namespace EditionWriter {

struct Options
{
    DemoData::Options data;
    QString outputFolder;
    // When not empty, every package is encrypted as the back office does with this key.
    QString packageKey;
};

// The edition folder's name: the app's FtpFolder without its trailing "/".
QString editionFolderName();

// The image packages, in the order of the lines of "fileinfo.dll" that date them.
QStringList imagePackages();

bool write(const Options &options, QString *errorMessage);

} // namespace EditionWriter
