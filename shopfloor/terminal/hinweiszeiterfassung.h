#pragma once
// TfHinweisZeiterfassung: the notice of the barcode terminals: one large
// text in a signal colour that closes itself after the given time, so that
// the worker at the terminal never has to press a key to go on.
#include <QColor>
#include <QString>
#include <memory>

#include "platform/vcl/form.h"

class QPlainTextEdit;
class QTimer;

class TfHinweisZeiterfassung : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfHinweisZeiterfassung")
public:
    explicit TfHinweisZeiterfassung(QWidget* owner = nullptr);

    QPlainTextEdit* Memo1;
    QTimer* Timer;

protected:
    void doClose(mv::vcl::CloseAction& action) override;
};

// The signal colours of the notices.
inline const QColor Hinweis_Rot = QColor(255, 0, 0);
inline const QColor Hinweis_Gruen = QColor(0, 255, 0);
// the tool-tip background of the waiting text
inline const QColor Hinweis_Info = QColor(255, 255, 225);

// Shows the notice modally with the text in that colour; it closes itself
// after `Millisekunden` (0: it stays until the user closes it) and is freed
// on every path.
void _Hinweis_Zeigen(QWidget* Owner, const QString& Text, int Millisekunden, const QColor& Farbe);

// Shows the notice without waiting (the time 0 of the Lunsk and Ostrimo
// terminals) and lets the screen paint it; it stays open until the caller
// drops it, when its work is done.
std::unique_ptr<TfHinweisZeiterfassung> _Hinweis_Offen(QWidget* Owner, const QString& Text, const QColor& Farbe);
