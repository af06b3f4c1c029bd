#pragma once

#include <QUrl>

// Opens an address or a file in the system's own program for it (the browser for a web page).
// open() returns whether the system took the request; what the program then does is its own.
class SystemOpener
{
public:
    virtual ~SystemOpener() = default;
    virtual bool open(const QUrl &url) = 0;
};

// The desktop's and the mobile targets' opener, through Qt's desktop services.
class DesktopOpener : public SystemOpener
{
public:
    bool open(const QUrl &url) override;
};
