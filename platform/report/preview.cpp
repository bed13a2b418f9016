/*
 * Shows one page of a document at a time in a dialog with a bar of buttons. The navigation and
 * zoom buttons all end in showPage(), which limits the page number, draws the page again and
 * updates which of those buttons are enabled. Printing and saving are passed to the callbacks in
 * actions_. Each button is found by its untranslated text, which press() and isEnabled() take as
 * its name.
 */
#include "platform/report/preview.h"

#include "platform/report/painting.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace kestramole::report {
namespace {

// Percentages in rising order; zoomStep_ is an index into them, and normalZoom points at 100.
constexpr int zooms[] = {50, 75, 100, 125, 150, 200, 300};
constexpr int normalZoom = 2;

} // namespace

PreviewWindow::PreviewWindow(const Document& document, const QString& title, bool mayPrint, Actions actions)
    : document_{document}, actions_{std::move(actions)}, zoomStep_{normalZoom}
{
    setWindowTitle(title);
    auto* bar = new QHBoxLayout;
    const auto add = [&](const char* text, auto action, const QKeySequence& key = {}) {
        auto* pressed = new QPushButton{tr(text), this};
        // The untranslated text serves as the name, so button() finds it in any language.
        pressed->setObjectName(text);
        // Buttons in a dialog are otherwise automatic defaults, and Enter could press one
        // unintended.
        pressed->setAutoDefault(false);
        if (!key.isEmpty()) pressed->setShortcut(key);
        connect(pressed, &QPushButton::clicked, this, action);
        bar->addWidget(pressed);
        buttons_.push_back(pressed);
        return pressed;
    };
    add(
        "First", [this] { showPage(0); }, Qt::Key_Home);
    // The page may go out of range here, since showPage() limits it.
    add(
        "Previous", [this] { showPage(page_ - 1); }, Qt::Key_PageUp);
    pageNumber_ = new QLabel{this};
    bar->addWidget(pageNumber_);
    add(
        "Next", [this] { showPage(page_ + 1); }, Qt::Key_PageDown);
    add(
        "Last", [this] { showPage(pageCount() - 1); }, Qt::Key_End);
    bar->addSpacing(12);
    add(
        "Zoom out", [this] { zoomBy(-1); }, QKeySequence::ZoomOut);
    add(
        "Zoom in", [this] { zoomBy(1); }, QKeySequence::ZoomIn);
    bar->addStretch();
    // Print and Save as PDF get their state only here; showPage() leaves them alone, so the
    // permission holds while paging and zooming.
    add(
        "Print", [this] { actions_.print(this); }, QKeySequence::Print)
        ->setEnabled(mayPrint);
    add(
        "Save as PDF", [this] { actions_.saveAsPdf(this); }, QKeySequence::Save)
        ->setEnabled(mayPrint);
    add("Close", [this] { reject(); });

    scroller_ = new QScrollArea{this};
    scroller_->setAlignment(Qt::AlignHCenter);
    scroller_->setBackgroundRole(QPalette::Dark);
    pageView_ = new QLabel;
    // The scroll area takes ownership of the label, which was made without a parent.
    scroller_->setWidget(pageView_);

    auto* column = new QVBoxLayout{this};
    column->addLayout(bar);
    column->addWidget(scroller_, 1);

    const auto available = screen() ? screen()->availableGeometry().size() : QSize{1366, 768};
    resize(std::min(available.width(), 1000), std::min(available.height(), 740));
    // Comes last because showPage() uses the labels and looks up every navigation and zoom button.
    showPage(0);
}

std::string PreviewWindow::title() const
{
    return windowTitle().toStdString();
}

int PreviewWindow::pageCount() const
{
    return static_cast<int>(document_.pages.size());
}

QPushButton* PreviewWindow::button(std::string_view text) const
{
    for (auto* candidate : buttons_)
        if (candidate->objectName().toStdString() == text) return candidate;
    throw std::invalid_argument{"The preview has no button " + std::string{text} + "."};
}

bool PreviewWindow::isEnabled(std::string_view text) const
{
    return button(text)->isEnabled();
}

void PreviewWindow::press(std::string_view text)
{
    auto* pressed = button(text);
    // A disabled button is left alone, so Print cannot be pressed this way when printing is not
    // permitted.
    if (pressed->isEnabled()) pressed->click();
}

void PreviewWindow::showPage(int page)
{
    // Needs at least one page, which the layout guarantees; with none the upper limit would fall
    // below the lower one.
    page_ = std::clamp(page, 0, pageCount() - 1);
    // At 96 dots an inch and 150 percent this gives about 5.67 pixels a millimetre, so a page 210
    // mm wide becomes 1190 pixels.
    const double pixelsPerMillimetre = logicalDpiX() / 25.4 * zooms[zoomStep_] / 100.0;
    const auto image = pageImage(document_, page_, pixelsPerMillimetre);
    pageView_->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not resize its widget by default, so the label must take the picture's
    // size for the scroll bars to fit.
    pageView_->resize(image.size());
    pageNumber_->setText(tr("Page %1 of %2").arg(page_ + 1).arg(pageCount()));
    button("First")->setEnabled(page_ > 0);
    button("Previous")->setEnabled(page_ > 0);
    button("Next")->setEnabled(page_ + 1 < pageCount());
    button("Last")->setEnabled(page_ + 1 < pageCount());
    button("Zoom out")->setEnabled(zoomStep_ > 0);
    button("Zoom in")->setEnabled(zoomStep_ + 1 < int(std::size(zooms)));
}

void PreviewWindow::zoomBy(int steps)
{
    zoomStep_ = std::clamp(zoomStep_ + steps, 0, int(std::size(zooms)) - 1);
    // The page is drawn anew rather than stretched, which keeps its text sharp.
    showPage(page_);
}

} // namespace kestramole::report
