#pragma once

#include <QString>

// One row of HIGHLIGHTS (a carousel slide) or DESTACADOS (a banner tile) that has a picture.
// `imagePath` is the picture's full path in the caches directory.
struct HomeItem
{
    QString nom;
    QString tipo;
    QString codigo;
    QString descripcion;
    QString filename;
    QString imagePath;
    friend bool operator==(const HomeItem &, const HomeItem &) = default;
};
