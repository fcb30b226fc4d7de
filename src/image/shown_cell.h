#pragma once

#include <QString>
#include <QStringList>

// The background a control is painted with, by role: the editors turn it into a palette colour
// (Row: the info background in odd rows and the window colour in even rows; Menu: the menu
// colour of disabled dependent controls; ButtonFace: check boxes).
enum class CellColour { Row, Menu, ButtonFace };

// How one control of an editor shows its value, as the core decides it. The editors set their
// widgets from it; the printout, lmdtool and the CSV export print the same texts.
struct ShownCell {
    enum class Kind { Label, Entry, List, Check };

    Kind kind = Kind::Label;
    QString text;        // Label, Entry: the text; List: the selected entry's text, or empty
    QStringList entries; // List: every entry
    int index = -1;      // List: the selected position; -1 selects nothing
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    CellColour colour = CellColour::Row;

    static ShownCell label(const QString& text) { return {Kind::Label, text, {}, -1, false}; }
    static ShownCell entry(const QString& text) { return {Kind::Entry, text, {}, -1, false}; }
    // A list with its selection; a position outside the list selects nothing.
    static ShownCell list(const QStringList& entries, int index) {
        const bool inList = index >= 0 && index < entries.size();
        return {Kind::List, inList ? entries.at(index) : QString(), entries, inList ? index : -1,
                false};
    }
    static ShownCell check(bool checked) {
        ShownCell c{Kind::Check, {}, {}, -1, checked};
        c.colour = CellColour::ButtonFace;
        return c;
    }

    // Enabled and painted in the row colour, or disabled and painted in the menu colour: the
    // rule of every dependent control.
    ShownCell& dependsOn(bool on) {
        enabled = on;
        colour = on ? CellColour::Row : CellColour::Menu;
        return *this;
    }

    bool operator==(const ShownCell& o) const {
        return kind == o.kind && text == o.text && entries == o.entries && index == o.index &&
               checked == o.checked && enabled == o.enabled && visible == o.visible &&
               colour == o.colour;
    }
    bool operator!=(const ShownCell& o) const { return !(*this == o); }
};

// A column of a channel editor: the control it shows, its heading and its help key, and the
// names lmdtool uses for it. The editors, the printout and lmdtool all take their columns from
// the one table of each model.
struct ChannelColumn {
    const char* control; // object name without the row suffix: "mbRxChan"
    const char* heading; // "Rx Frequency"
    const char* helpKey; // "~RX CHANNEL DATA"; empty when the control sets no topic
    ShownCell::Kind kind;
    // Leaving the control runs a check over its row: the comparisons of codes, the conflicts
    // of options. (Every entry box stores its entry when it is left; one with a row check
    // compares it with the row's other boxes, so an import leaves it once the row is in.)
    bool rowCheck;
    const char* key;   // lmdtool's JSON key: "rx"; a list and its NAC box share one
    const char* brief; // lmdtool's table heading: "Rx"
    // The column's name in running text where the heading is broken for the column's width
    // ("Encryption" for "Encry ption"); none: the heading.
    const char* name = nullptr;
};

// A column's name in running text: "Rx Frequency", "Encryption".
inline QString channelColumnName(const ChannelColumn& column) {
    return QString::fromLatin1(column.name ? column.name : column.heading);
}

// The name of an edit of a column in row k, as the Edit menu shows it: "Ch 3 Rx Frequency".
// A cell's accessible name is the same.
inline QString channelEditLabel(int k, const ChannelColumn& column) {
    return QStringLiteral("Ch %1 %2").arg(k + 1).arg(channelColumnName(column));
}
