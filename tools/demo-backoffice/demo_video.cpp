/*
 * Builds a QuickTime movie byte by byte, without a video encoder. A clip is painted frame by
 * frame, each frame is saved as a JPEG, and the JPEGs are laid end to end in one data atom
 * followed by the atoms that describe them. Those are nested from the inside out: the sample table
 * goes into the media, the media into the track and the track into the movie. Sizes, durations and
 * the data offset must agree with the bytes really written.
 */
#include "demo_video.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace DemoVideo {
namespace {

// Time units per second, used for both the movie and its track. At 8 frames per second a frame
// lasts 600 / 8 = 75 units.
constexpr quint32 timeScale = 600;

// The atoms of the file format: a big-endian size, a four-letter type, then the content.
class Atom
{
public:
    explicit Atom(const char *type)
        : m_type(type)
    {
    }
    Atom &u8(quint8 value) { return raw(QByteArray(1, char(value))); }
    Atom &u16(quint16 value) { return bigEndian(value); }
    Atom &u32(quint32 value) { return bigEndian(value); }
    Atom &zeros(int count) { return raw(QByteArray(count, '\0')); }
    Atom &raw(const QByteArray &bytes)
    {
        m_content += bytes;
        return *this;
    }
    // Copies the child's bytes as they are now, so a child must be complete before it is added;
    // later changes to it would not reach the parent.
    Atom &child(const Atom &atom) { return raw(atom.bytes()); }
    // The identity transform of a movie or a track (fixed point 16.16 and 2.30).
    Atom &matrix() { return u32(0x10000).u32(0).u32(0).u32(0).u32(0x10000).u32(0).u32(0).u32(0).u32(0x40000000); }
    QByteArray bytes() const
    {
        QByteArray out(4, '\0');
        // The size counts its own four bytes and the type as well: an atom holding one 32-bit
        // value is 12 bytes long.
        qToBigEndian(quint32(8 + m_content.size()), out.data());
        return out + QByteArray(m_type, 4) + m_content;
    }

private:
    // The width written comes from the argument's type, which is why the public functions take
    // exact types: a plain int would always write four bytes.
    template<typename T>
    Atom &bigEndian(T value)
    {
        QByteArray bytes(sizeof(T), '\0');
        qToBigEndian(value, bytes.data());
        return raw(bytes);
    }

    // Only the pointer is kept, so the type must outlive the atom and have at least four
    // characters; here they are string literals.
    const char *m_type;
    QByteArray m_content;
};

Atom sampleDescription(int width, int height)
{
    QByteArray compressor(32, '\0');
    compressor[0] = 10;
    // The name field is a fixed 32 bytes: a length byte, 10, then the ten letters. Ten bytes are
    // replaced by ten, so the field keeps its size.
    compressor.replace(1, 10, "Photo JPEG");
    Atom entry("jpeg");
    entry.zeros(6).u16(1);      // reserved, data reference 1
    entry.u16(0).u16(0).u32(0); // version, revision, vendor
    entry.u32(0).u32(512);      // temporal and spatial quality
    entry.u16(quint16(width)).u16(quint16(height));
    entry.u32(0x480000).u32(0x480000);   // 72 dpi
    entry.u32(0).u16(1).raw(compressor); // data size, frames per sample, compressor name
    entry.u16(24).u16(0xFFFF);           // depth, no colour table
    return Atom("stsd").u32(0).u32(1).child(entry);
}

Atom sampleTable(const QList<QByteArray> &frames, int width, int height, quint32 frameTime, quint32 dataOffset)
{
    Atom sizes("stsz");
    // A common sample size of 0 says that the sizes differ, so one size per frame follows the
    // count.
    sizes.u32(0).u32(0).u32(quint32(frames.size()));
    for (const QByteArray &frame : frames)
        sizes.u32(quint32(frame.size()));
    // One time entry gives all frames the same duration, and one chunk holds them all. Only the
    // chunk's start is stored; players find each frame by adding the sizes before it, so the data
    // must hold the frames in this order with no gaps.
    return Atom("stbl")
        .child(sampleDescription(width, height))
        .child(Atom("stts").u32(0).u32(1).u32(quint32(frames.size())).u32(frameTime))
        .child(Atom("stsc").u32(0).u32(1).u32(1).u32(quint32(frames.size())).u32(1))
        .child(sizes)
        .child(Atom("stco").u32(0).u32(1).u32(dataOffset));
}

Atom track(const QList<QByteArray> &frames, int width, int height, quint32 frameTime, quint32 dataOffset)
{
    const quint32 duration = frameTime * quint32(frames.size());
    Atom header("tkhd");
    header.u32(0xF).u32(0).u32(0).u32(1).u32(0).u32(duration).zeros(8);
    // Track width and height are fixed point 16.16, hence the shift: 160 becomes 0xA00000.
    header.u16(0).u16(0).u16(0).u16(0).matrix().u32(quint32(width) << 16).u32(quint32(height) << 16);
    Atom mediaHeader("mdhd");
    mediaHeader.u32(0).u32(0).u32(0).u32(timeScale).u32(duration).u16(0).u16(0);
    Atom handler("hdlr");
    handler.u32(0).raw("mhlr").raw("vide").u32(0).u32(0).u32(0).u8(0);
    Atom dataHandler("hdlr");
    dataHandler.u32(0).raw("dhlr").raw("alis").u32(0).u32(0).u32(0).u8(0);
    Atom videoHeader("vmhd");
    videoHeader.u32(1).u16(0x40).u16(0x8000).u16(0x8000).u16(0x8000);
    // The samples are in this file: one self reference.
    const Atom dataInfo = Atom("dinf").child(Atom("dref").u32(0).u32(1).child(Atom("alis").u32(1)));
    const Atom mediaInfo = Atom("minf")
                               .child(videoHeader)
                               .child(dataHandler)
                               .child(dataInfo)
                               .child(sampleTable(frames, width, height, frameTime, dataOffset));
    return Atom("trak").child(header).child(Atom("mdia").child(mediaHeader).child(handler).child(mediaInfo));
}

} // namespace

QByteArray jpegMovie(const QList<QByteArray> &frames, int width, int height, int framesPerSecond)
{
    // Whole division: the rate must be from 1 to 600, since 0 cannot divide and a higher one gives
    // a duration of 0. A rate that does not divide 600 is rounded, as 7 gives 85 units instead of
    // 85.7.
    const quint32 frameTime = timeScale / quint32(framesPerSecond);
    const QByteArray fileType = Atom("ftyp").raw("qt  ").u32(0x200).raw("qt  ").bytes();
    Atom data("mdat");
    for (const QByteArray &frame : frames)
        data.raw(frame);
    // Offsets count from the start of the file: 20 bytes of file type plus the 8-byte header of
    // the data atom put the first frame at 28. The movie atom comes last, so its length cannot
    // shift this.
    const quint32 dataOffset = quint32(fileType.size()) + 8;
    Atom movieHeader("mvhd");
    movieHeader.u32(0).u32(0).u32(0).u32(timeScale).u32(frameTime * quint32(frames.size()));
    // Rate 1.0 and volume 1.0 in fixed point; the closing 2 is the next free track number, as the
    // one track has number 1.
    movieHeader.u32(0x10000).u16(0x100).zeros(10).matrix().zeros(24).u32(2);
    const Atom movie = Atom("moov").child(movieHeader).child(track(frames, width, height, frameTime, dataOffset));
    return fileType + data.bytes() + movie.bytes();
}

QByteArray demoClip(const QString &caption)
{
    constexpr int width = 160;
    constexpr int height = 120;
    constexpr int frameCount = 24;
    QList<QByteArray> frames;
    for (int n = 0; n < frameCount; ++n) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(30, 70, 110));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(240, 190, 60));
        // The centre moves from x = 20 in frame 0 to x = 140 in frame 23. Dividing by a double
        // keeps the fractions of a pixel.
        painter.drawEllipse(QPointF(20 + (width - 40) * n / double(frameCount - 1), 50), 14, 14);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 80, width, 30), Qt::AlignCenter, caption);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 80);
        frames.append(bytes);
    }
    // 24 frames at 8 per second play for 3 seconds.
    return jpegMovie(frames, width, height, 8);
}

} // namespace DemoVideo
