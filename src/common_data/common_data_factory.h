#pragma once

class AppSettings;
class Document;
class Prompter;
class QWidget;

// The common-data form of the document's radio model, loaded from the image. OK closes it; the
// window that shows it owns it.
QWidget* createCommonDataForm(Document& doc, Prompter& prompter, AppSettings& settings,
                              QWidget* parent);
