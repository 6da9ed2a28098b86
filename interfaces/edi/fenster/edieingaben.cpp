// Entry pieces of the EDI master-data dialogs.
#include "interfaces/edi/fenster/edieingaben.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include "core/forms/fensterbau.h"

namespace edieingaben {

// Fills combo boxes whose entries carry a stored value behind the shown text, selects them by that
// value, and builds entry fields that turn typing into capitals.
void auswahlFuellen(QComboBox* Auswahl, const QString& Zeilen)
{
    Auswahl->clear();
    Auswahl->addItem(QString(), QString());
    // "A TAB B TAB C" shows A and stores "B TAB C"; a line without a tab stores an empty value.
    for (const QString& z : Zeilen.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        Auswahl->addItem(z.section(QLatin1Char('\t'), 0, 0), z.section(QLatin1Char('\t'), 1));
}

void auswahlSetzen(QComboBox* Auswahl, const QString& Wert)
{
    // findData gives -1 for an unknown value, which qMax turns into 0, the empty entry.
    Auswahl->setCurrentIndex(qMax(0, Auswahl->findData(Wert)));
}

QLineEdit* feld(QWidget* Eltern, const char* Name, int Laenge, bool Gross)
{
    auto* e = fensterbau::benannt(new QLineEdit(Eltern), Name);
    e->setMaxLength(Laenge);
    if (Gross)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            // setText puts the cursor at the end, so its position is restored for typing in
            // mid-text. It does not emit textEdited, so this handler is not called again.
            if (t != t.toUpper()) {
                const int p = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(p);
            }
        });
    return e;
}

} // namespace edieingaben
