#pragma once

#include <QString>

// A message the program shows, as the core decides it; the user interface only displays it.
enum class MessageIcon { None, Critical, Exclamation, Question, Information };

struct Message {
    QString text;  // lines joined by CR LF where a message has several
    QString title; // empty: the application title
    MessageIcon icon = MessageIcon::None;

    bool isNull() const { return text.isEmpty(); }
    bool operator==(const Message& o) const {
        return text == o.text && title == o.title && icon == o.icon;
    }
};

// Joins the lines of a several-line message the way every message box expects them.
inline QString joinLines(std::initializer_list<QString> lines) {
    QString text;
    for (const QString& line : lines) {
        if (!text.isNull())
            text += QStringLiteral("\r\n");
        text += line;
    }
    return text;
}
