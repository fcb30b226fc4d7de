#pragma once

#include "forms/document_form.h"
#include "image/shown_cell.h"

#include <QVector>
#include <QWidget>

class ChannelGrid;
class Document;
class FormKit;
class LeaveChecks;
class Prompter;
class QComboBox;
class QPushButton;

// The frame both channel editors share (frmChanData): the 20-row grid under the column
// headings, the OK button, the size of the child window (1905 + 360 N twips, OK's top at
// 785 + 360 N, N the rows shown), the tab order row by row, the help keys, the first entry
// ready for typing, lists that a passing wheel cannot change, and closing that first stores
// what the boxes hold (a refusal keeps the form open). Each editor makes its rows' rules and
// wiring; the frame never changes the image itself.
class ChannelForm : public QWidget, public DocumentForm {
    Q_OBJECT
public:
    static constexpr int Rows = 20;
    static constexpr int HeightTwips = 1905;
    static constexpr int OkTopTwips = 785;

    QSize sizeHint() const override;

protected:
    ChannelForm(Document& doc, Prompter& prompter, const QString& caption, QWidget* parent);
    ~ChannelForm() override;

    // Makes the rows for the columns of defs (consecutive columns with the same heading share
    // one grid column, as a code list and its NAC box do) and OK after the last row. Call once,
    // from the editor's constructor.
    void buildGrid(const ChannelColumn* defs, int count);
    // The mask and prompt of an entry column, and the entry that sets a list column's width.
    virtual QString maskOf(int column, QChar* prompt) const = 0;
    virtual QString widestEntry(int column) const = 0;

    QWidget* cell(int k, int column) const;
    // Shows rows 0..n-1 and sizes the form and its child window for them.
    void setShownRows(int n);
    int shownRows() const;
    // Shows a cell of the row model in its control (no handler runs).
    void showCell(int k, int column, const ShownCell& cell);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Document& doc_;
    Prompter& prompter_;
    FormKit* kit_;
    LeaveChecks* checks_;
    ChannelGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;

private:
    void fitHeadings(const QVector<int>& gridColumn);
    void placeControls();

    int columnCount_ = 0;
    QVector<QVector<QWidget*>> cells_;
    bool focusedOnce_ = false;
    bool placed_ = false;
};
