/*
 * Draws laid-out pages on printers, into PDF files and into pictures. The three share paintPage(),
 * which scales millimetres to the dots of whatever device the painter has, so they differ only in
 * how the device is set up. fitTexts() shortens texts in the document itself, measured at the PDF
 * resolution, while fittedText() applies the same rule again as each item is painted. Fonts and
 * their metrics need a Qt application, so ensureApplication() must run before fitting or painting.
 */
#include "platform/report/painting.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

namespace kestramole::report {
namespace {

constexpr double millimetresPerInch = 25.4;
// Width in millimetres of a line or box whose thickness is not above zero.
constexpr double hairline = 0.25;
// Shared by writePdf() and fitTexts(), so that texts are measured at the resolution they are
// written in.
constexpr int pdfResolution = 600;

Qt::Alignment qtAlignment(Align align)
{
    switch (align) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Automatic:
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

QString fittedText(const Placed& item, const QFontMetricsF& metrics, double width)
{
    auto text = QString::fromStdString(item.text);
    if (metrics.horizontalAdvance(text) <= width) return text;
    // A number is not cut to a smaller one: it shows as whole marks that fill its field.
    if (item.isNumber && item.align == Align::Right) {
        // The marks never outnumber the characters of the number, and at least one is shown. In a
        // width of 50 with marks 12 wide, 1234567 becomes four marks.
        const auto marks = std::max(1, int(width / metrics.horizontalAdvance('#')));
        return QString(std::min(marks, int(text.size())), '#');
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

namespace {

QFont fontOf(const Document& document, const Placed& item)
{
    QFont font{QString::fromStdString(document.fontFamily)};
    // The size is in points, so the device's resolution decides how many dots a letter takes; an
    // item without a size of its own takes the document's.
    font.setPointSizeF(item.size > 0 ? item.size : document.fontSize);
    font.setBold(item.bold);
    font.setItalic(item.italic);
    return font;
}

void paintPage(QPainter& painter, const Document& document, int page)
{
    // Dots per millimetre, used for both directions. At 600 dots an inch this is about 23.6, so a
    // field 50 mm wide spans about 1181 dots.
    const double scale = painter.device()->logicalDpiX() / millimetresPerInch;
    const auto area = [&](const Placed& item) {
        return QRectF{item.x * scale, item.y * scale, item.width * scale, item.height * scale};
    };
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const auto& item : document.pages[page].items) {
        if (item.kind == Element::Kind::Line || item.kind == Element::Kind::Box) {
            painter.setPen(QPen{Qt::black, (item.thickness > 0 ? item.thickness : hairline) * scale});
            painter.setBrush(Qt::NoBrush);
            // For a line, width and height are the offsets to its other end, so a height of zero
            // draws it level.
            if (item.kind == Element::Kind::Line)
                painter.drawLine(QPointF{item.x * scale, item.y * scale},
                                 QPointF{(item.x + item.width) * scale, (item.y + item.height) * scale});
            else
                painter.drawRect(area(item));
            continue;
        }
        const auto font = fontOf(document, item);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const auto rectangle = area(item);
        // Metrics must come from the device painted on; the screen's would measure the text in
        // other units than the rectangle.
        const QFontMetricsF metrics{font, painter.device()};
        painter.drawText(rectangle, int(qtAlignment(item.align) | Qt::AlignVCenter | Qt::TextSingleLine),
                         fittedText(item, metrics, rectangle.width()));
    }
}

} // namespace

void ensureApplication()
{
    if (QCoreApplication::instance()) return;
    // The final 0 keeps a platform that the environment already names.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps references to its argument count and array, so these must live as long as
    // it does; hence they are static.
    static int argumentCount = 1;
    static char name[] = "kestramole";
    static char* arguments[] = {name, nullptr};
    new QApplication(argumentCount, arguments);
}

void fitPaper(QPagedPaintDevice& device, const Document& document)
{
    const bool landscape = document.width > document.height;
    // A page size is given upright and the orientation turns it: a document 297 by 210 becomes
    // paper of 210 by 297 set to landscape.
    const QSizeF portrait{std::min(document.width, document.height),
                          std::max(document.width, document.height)};
    device.setPageLayout(QPageLayout{QPageSize{portrait, QPageSize::Millimeter},
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF{}});
}

void fitTexts(Document& document)
{
    // Measured as on the PDF's paper, so that a test reads what a printout shows.
    QImage paper{1, 1, QImage::Format_RGB32};
    // The one-pixel image is never drawn on; it only lends its resolution to the font metrics. 600
    // dots an inch come to 23622 dots a metre.
    paper.setDotsPerMeterX(int(pdfResolution / millimetresPerInch * 1000));
    paper.setDotsPerMeterY(paper.dotsPerMeterX());
    const double scale = pdfResolution / millimetresPerInch;
    // A long report holds thousands of texts in a few fonts.
    std::map<std::tuple<double, bool, bool>, QFontMetricsF> metricsOf;
    for (auto& page : document.pages)
        for (auto& item : page.items) {
            if (item.text.empty()) continue;
            // The font family is left out of the key because the whole document has one.
            const auto key = std::tuple{item.size, item.bold, item.italic};
            auto found = metricsOf.find(key);
            if (found == metricsOf.end())
                found = metricsOf.emplace(key, QFontMetricsF{fontOf(document, item), &paper}).first;
            item.text = fittedText(item, found->second, item.width * scale).toStdString();
        }
}

bool paintDocument(QPagedPaintDevice& device, const Document& document)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int page = 0; page < static_cast<int>(document.pages.size()); ++page) {
        // The device starts with a page of its own, so a new one is asked for only between pages.
        if (page > 0 && !device.newPage()) return false;
        paintPage(painter, document, page);
    }
    return painter.end();
}

QImage pageImage(const Document& document, int page, double pixelsPerMillimetre)
{
    QImage image{QSize{int(document.width * pixelsPerMillimetre), int(document.height * pixelsPerMillimetre)},
                 QImage::Format_RGB32};
    // The resolution must be set before painting, because paintPage() takes its scale from it and
    // point-sized fonts follow it.
    image.setDotsPerMeterX(int(pixelsPerMillimetre * 1000));
    image.setDotsPerMeterY(int(pixelsPerMillimetre * 1000));
    // A new QImage has undefined pixels, so the paper is made white first.
    image.fill(Qt::white);
    QPainter painter{&image};
    paintPage(painter, document, page);
    return image;
}

void writePdf(const Document& document, const QString& path)
{
    {
        QPdfWriter writer{path};
        writer.setResolution(pdfResolution);
        writer.setTitle(QString::fromStdString(document.title));
        writer.setCreator("Kestramole");
        fitPaper(writer, document);
        // Success returns from inside the block; on failure the writer is destroyed before the
        // error is thrown.
        if (paintDocument(writer, document)) return;
    }
    throw ReportError{"The PDF file " + path.toStdString() + " cannot be written."};
}

} // namespace kestramole::report
