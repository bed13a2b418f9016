/*
 * A dialog that shows laid-out pages one by one and leaves printing and saving to its creator's
 * callbacks, while the overridden methods let other code read it and press its buttons.
 */
#pragma once

#include "platform/report/layout.h"
#include "platform/report/report.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace kestramole::report {

/// The preview of a report: its pages at a zoom, with Print and Save as PDF when the report may be printed.
class PreviewWindow final : public QDialog, public PreviewSeen {
public:
    // Both receive the preview itself as the parent for the dialogs they open.
    struct Actions {
        std::function<void(QWidget* parent)> print;
        std::function<void(QWidget* parent)> saveAsPdf;
    };

    PreviewWindow(const Document& document, const QString& title, bool mayPrint, Actions actions);

    std::string title() const override;
    int pageCount() const override;
    int shownPage() const override { return page_ + 1; }
    std::vector<std::string> pageTexts() const override { return document_.pageTexts(); }
    bool isEnabled(std::string_view button) const override;
    void press(std::string_view button) override;
    bool isOpen() const override { return isVisible(); }

private:
    QPushButton* button(std::string_view text) const;
    void showPage(int page);
    void zoomBy(int steps);

    // Not a copy: the document must outlive the window.
    const Document& document_;
    Actions actions_;
    QScrollArea* scroller_;
    QLabel* pageView_;
    QLabel* pageNumber_;
    // Used for lookup only; the buttons belong to the window as their Qt parent.
    std::vector<QPushButton*> buttons_;
    int page_ = 0;
    int zoomStep_;
};

} // namespace kestramole::report
