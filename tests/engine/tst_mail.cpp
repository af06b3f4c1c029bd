// The desktop's mail form: the draft it writes for the mail program and what it answers when
// nothing opens it.

#include "engine/platform/eml_message.h"
#include "engine/platform/mail_composer.h"
#include "engine/testing/recording_opener.h"

#include "test_root.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// One part of a written mail: its headers by lower-case name, and its body decoded.
struct Part
{
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

// Splits on LF alone; trimmed() then takes off the CR and the space after the colon, so "Subject:
// a\r" is stored as "subject" with the value "a". Lines without a colon, or starting with one, are
// skipped, and of two headers with the same name the later one wins.
QMap<QByteArray, QByteArray> headersOf(const QByteArray &block)
{
    QMap<QByteArray, QByteArray> headers;
    for (const QByteArray &line : block.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    return headers;
}

// The top headers, then every part between the boundaries.
QList<Part> partsOf(const QByteArray &mail, QMap<QByteArray, QByteArray> &top)
{
    // The first blank line ends the top headers; the search for parts starts there, so the
    // boundary named in the header itself is not taken for a part.
    const qsizetype end = mail.indexOf("\r\n\r\n");
    top = headersOf(mail.left(end));
    const QByteArray type = top.value("content-type");
    // The 10 is the length of boundary=" and chopped(1) drops the closing quote, so this works
    // only while the boundary is quoted and is the last parameter of the header. In the body it is
    // preceded by two dashes.
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=\"") + 10).chopped(1);
    QList<Part> parts;
    // A boundary directly followed by a line end opens a part. The closing one has two more dashes
    // there, so it does not match and the loop ends.
    qsizetype at = mail.indexOf(boundary + "\r\n", end);
    while (at >= 0) {
        const qsizetype start = at + boundary.size() + 2;
        // Searched without the line end, so that the closing boundary also ends the last part.
        const qsizetype next = mail.indexOf(boundary, start);
        const QByteArray block = mail.mid(start, next - start);
        const qsizetype split = block.indexOf("\r\n\r\n");
        // The 4 skips the blank line between headers and body. Decoding passes over line breaks,
        // so wrapped base64 and the line end before the next boundary do no harm.
        parts.append({headersOf(block.left(split)), QByteArray::fromBase64(block.mid(split + 4))});
        at = mail.indexOf(boundary + "\r\n", next);
    }
    return parts;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, and the comparisons in the test then fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMail : public QObject
{
    Q_OBJECT

private slots:
    void theDraftCarriesTheBodyAndTheAttachments()
    {
        TestRoot root;
        const QString picture = root.filePath(QStringLiteral("a b.png"));
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is given because the bytes hold a zero, where a plain C string would stop.
        // The CR LF inside also shows that the attachment goes through without line end
        // conversion.
        file.write(QByteArray("\x89PNG\r\n\x00\x01", 8));
        file.close();
        RecordingOpener opener;
        EmlMailComposer composer(root.directories(), opener);
        // The recipient list holds one empty string, not nothing: such an entry must not produce a
        // To header.
        const MailMessage message{{QString()},
                                  QStringLiteral("Comparto un producto de Ondrela"),
                                  QStringLiteral("<html><body><p><b>Aceite</b></p></body></html>"),
                                  {{picture, QStringLiteral("image/png")}}};

        QCOMPARE(composer.compose(message), MailOutcome::Opened);

        QCOMPARE(opener.opened.size(), 1);
        const QString draft = opener.opened.first().toLocalFile();
        QVERIFY(draft.endsWith(QLatin1String(".eml")));
        QVERIFY(draft.startsWith(root.directories().filePath(Directories::Base::Temporary, QStringLiteral("mail/"))));
        QMap<QByteArray, QByteArray> top;
        const QList<Part> parts = partsOf(readAll(draft), top);
        QCOMPARE(top.value("subject"), QByteArray("Comparto un producto de Ondrela"));
        QCOMPARE(top.value("x-unsent"), QByteArray("1"));
        QVERIFY(!top.contains("to")); // the one recipient is left for the user
        // The HTML body comes first and the attachments follow, which the indexes below rely on.
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].headers.value("content-type"), QByteArray("text/html; charset=UTF-8"));
        QCOMPARE(QString::fromUtf8(parts[0].body), message.htmlBody);
        QCOMPARE(parts[1].headers.value("content-type"), QByteArray("image/png"));
        QCOMPARE(parts[1].headers.value("content-disposition"), QByteArray("attachment; filename=\"a b.png\""));
        QCOMPARE(parts[1].body, QByteArray("\x89PNG\r\n\x00\x01", 8));
    }

    // A subject or an address with a line end in it stays one header; names a quoted string
    // cannot carry are encoded.
    void hostileTextsStayInTheirHeaders()
    {
        TestRoot root;
        // The name holds a letter outside ASCII and a double quote, either of which would not fit
        // the plain quoted filename form.
        const QString picture = root.filePath(QStringLiteral("caf\u00e9\".jpg"));
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        const MailMessage message{{QStringLiteral("a@b.example\r\nBcc: c@d.example")},
                                  QStringLiteral("Oferta\r\nBcc: e@f.example \u00f1"),
                                  QString(),
                                  {{picture, QStringLiteral("image/png")}}};
        const std::optional<QByteArray> mail = EmlMessage::write(message);
        QVERIFY(mail);
        QMap<QByteArray, QByteArray> top;
        const QList<Part> parts = partsOf(*mail, top);
        QVERIFY(!top.contains("bcc"));
        // CR and LF each become a space, hence the two spaces before Bcc. headersOf() cuts at the
        // first colon, so the rest of the line stays in this value.
        QCOMPARE(top.value("to"), QByteArray("a@b.example  Bcc: c@d.example"));
        QVERIFY(top.value("subject").startsWith("=?UTF-8?B?"));
        // The percent codes are the UTF-8 bytes of the name: C3 A9 for the accented letter and 22
        // for the quote. The attachment is at index 1, so the empty HTML body still makes a part
        // of its own.
        QCOMPARE(parts[1].headers.value("content-disposition"),
                 QByteArray("attachment; filename*=UTF-8''caf%C3%A9%22.jpg"));
    }

    void aRefusedOpeningLeavesNoDraft()
    {
        TestRoot root;
        RecordingOpener opener;
        // The opener still records the address it was given, which is how the test learns the path
        // of the draft that must be gone.
        opener.result = false;
        EmlMailComposer composer(root.directories(), opener);
        QCOMPARE(composer.compose({{}, QStringLiteral("s"), QStringLiteral("<p>b</p>"), {}}),
                 MailOutcome::NoMailProgram);
        QCOMPARE(opener.opened.size(), 1);
        QVERIFY(!QFile::exists(opener.opened.first().toLocalFile()));
    }

    void anUnreadableAttachmentOpensNothing()
    {
        TestRoot root;
        RecordingOpener opener;
        EmlMailComposer composer(root.directories(), opener);
        const MailMessage message{
            {}, QStringLiteral("s"), {}, {{root.filePath(QStringLiteral("gone.png")), QStringLiteral("image/png")}}};
        // The file was never created, so composing ends before the opener is asked; this outcome
        // is distinct from NoMailProgram, where a draft was made but not opened.
        QCOMPARE(composer.compose(message), MailOutcome::NotPrepared);
        QVERIFY(opener.opened.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMail)
#include "tst_mail.moc"
