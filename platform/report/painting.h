#pragma once

#include "platform/report/layout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>

// Drawing laid-out pages on paper, into PDF files and into pictures.

namespace kestramole::report {

/// The report engine draws with Qt; a program that has not started it yet (a test) gets it here, on the
/// offscreen platform when there is no display.
void ensureApplication();

/// Sets the device to the document's paper, without margins: the layout has placed everything already.
void fitPaper(QPagedPaintDevice& device, const Document& document);

/// What a text shows in a width, in the units of the metrics: all of it when it fits; otherwise a
/// right-aligned number shows as "###", and any other text ends in "…".
QString fittedText(const Placed& item, const QFontMetricsF& metrics, double width);

/// Cuts every text that does not fit its field as the paper shows it.
void fitTexts(Document& document);

/// Draws every page; false when the device would not be drawn on.
bool paintDocument(QPagedPaintDevice& device, const Document& document);

/// Page `page`, counting from 0, at that many pixels a millimetre.
QImage pageImage(const Document& document, int page, double pixelsPerMillimetre);

/// Throws ReportError when the file cannot be written.
void writePdf(const Document& document, const QString& path);

} // namespace kestramole::report
