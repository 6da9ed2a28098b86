#include "shopfloor/terminal/barcodeterminalbasis.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"

TBarcodeTerminalBasis::TBarcodeTerminalBasis(QWidget* owner) : TFQuorForm_MV(owner) {}

void TBarcodeTerminalBasis::faerben(QLineEdit* feld, Farbe f)
{
    const char* farbe = f == Farbe::Gelb ? "yellow" : f == Farbe::Rot ? "red" : "white";
    feld->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(farbe)));
}

void TBarcodeTerminalBasis::_Hinweis(const QString& Text, int Millisekunden, THinweis::Farbe Farbe)
{
    _Hinweis_Zeigen(this, Text, Millisekunden, Farbe == THinweis::Gruen ? Hinweis_Gruen : Hinweis_Rot);
}

QLineEdit* TBarcodeTerminalBasis::eingabefeld(QWidget* Seite, QFormLayout* Felder, const char* Name,
                                              const QString& Titel, const char* PartnerName, QLineEdit** Partner)
{
    auto* e = fensterbau::benannt(new QLineEdit(Seite), Name);
    e->installEventFilter(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(e, 1);
    if (Partner) {
        *Partner = fensterbau::benannt(new QLineEdit(Seite), PartnerName);
        (*Partner)->setReadOnly(true);
        (*Partner)->setFocusPolicy(Qt::NoFocus);
        zeile->addWidget(*Partner, 2);
    }
    Felder->addRow(Titel, zeile);
    return e;
}

QPushButton* TBarcodeTerminalBasis::zeitraum(QWidget* Seite, const QString& VonText, QDateEdit*& Von, QDateEdit*& Bis)
{
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(VonText, Seite));
    Von = fensterbau::benannt(new QDateEdit(Seite), "edVonDatum");
    filter->addWidget(Von);
    filter->addWidget(new QLabel(QStringLiteral("bis:"), Seite));
    Bis = fensterbau::benannt(new QDateEdit(Seite), "edBisDatum");
    filter->addWidget(Bis);
    QPushButton* aktualisieren =
        fensterbau::knopfInZeile(Seite, filter, "btnAktualisieren", QStringLiteral("aktualisieren"));
    filter->addStretch();
    static_cast<QBoxLayout*>(Seite->layout())->addLayout(filter);
    return aktualisieren;
}

const TBelegart* TBarcodeTerminalBasis::belegart(int Nummer) const
{
    for (const TBelegart& b : m_belegarten)
        if (b.Nummer == Nummer)
            return &b;
    return nullptr;
}

void TBarcodeTerminalBasis::keyPress(mv::vcl::KeyPressArgs& args)
{
    if (args.key.isLetter() && args.key.isUpper() && _Befehl(args.key))
        args.key = QChar();
    TFQuorForm_MV::keyPress(args);
}

bool TBarcodeTerminalBasis::eventFilter(QObject* o, QEvent* e)
{
    auto* f = qobject_cast<QLineEdit*>(o);
    if (f && e->type() == QEvent::FocusIn) {
        feldBetreten(f);
    } else if (f && e->type() == QEvent::FocusOut && !m_pruefungAus && !m_inPruefung && isVisible()) {
        // a field is checked when the worker (or the scanner's Enter) leaves
        // it, not when a check moves the focus on
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason || grund == Qt::MouseFocusReason) {
            m_inPruefung = true;
            const auto ende = qScopeGuard([this] { m_inPruefung = false; });
            feldVerlassen(f);
        }
    }
    return TFQuorForm_MV::eventFilter(o, e);
}
