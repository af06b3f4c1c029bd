#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// What to ask for: an HTTP request as the callers describe it. With a target file the body of
// a successful (2xx) answer is saved there; without one it is kept in memory.
struct HttpRequest
{
    enum class Method { Get, Head, Post };

    HttpRequest() = default;
    explicit HttpRequest(const QUrl &address)
        : url(address)
    {
    }

    QUrl url;
    Method method = Method::Get;
    HttpHeaders headers;
    QByteArray body; // sent with Post
    // The transfer fails when no byte moves for this long (a slow but steady download of a
    // large file is not cut off).
    int timeoutMs = 60000;
    // Absolute path of the file that receives the body; its folder must exist.
    QString targetFile;
};

// What a transfer reports to its listener. Every transfer ends with exactly one Ended event;
// Began (the answer's headers have arrived) and Progress events come before it when an answer
// arrives at all.
struct HttpEvent
{
    enum class Phase { Began, Progress, Ended };

    Phase phase = Phase::Began;
    qint64 bytesExpected = -1; // -1 while the server has announced no size
    qint64 bytesTransferred = 0;
    int status = 0; // HTTP status, 0 before (or without) an answer
    HttpHeaders responseHeaders;

    // Set on Ended only.
    bool isError = false;
    bool isCancelled = false;
    QString errorMessage;
    QByteArray body;   // the body when no target file was asked for (also an error page)
    QString savedFile; // the target file, set only when it was written completely

    // First response header of that name (case-insensitive), empty when absent.
    QByteArray responseHeader(const QByteArray &name) const;
};
