#pragma once

struct FormContext;
class QWidget;

// The common-data form of the program's radio model, loaded from the image. OK closes it; the
// window that shows it owns it.
QWidget* createCommonDataForm(FormContext& context);
