// The kind chooser, the quantity dialog and the package-weight dialog.
#include "shipping/versandauftrag/dialoge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/vcl/messages.h"
#include "platform/text/format.h"

using fensterbau::benannt;

namespace {

// numbers as the dialogs show them: two decimals
QString zweiStellen(double wert)
{
    return mv::text::formatFloat(QStringLiteral("0.00"), wert);
}

// a typed number; a comma counts as the decimal point
double gelesen(const QLineEdit* e, bool* ok)
{
    // The comma swap lets "12,5" and "12.5" both read as 12.5. There is no handling of thousands
    // separators: "1.234,5" turns into "1.234.5", which fails to parse, and "1.234" is read as a
    // little over one.
    QString t = e->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Empty or unreadable text answers 0 with ok set to false, so callers must look at ok to tell
    // it from a typed zero.
    return t.toDouble(ok);
}

// Builds the button row shared by the quantity and the weight dialog. Both buttons are handed back
// through the reference parameters, so a constructor must call this before it connects their
// signals. The layout comes back without a parent; the caller's addLayout takes it over.
QHBoxLayout* knopfleiste(QWidget* w, QPushButton*& ok, QPushButton*& abbrechen)
{
    auto* h = new QHBoxLayout();
    h->addStretch(1);
    ok = fensterbau::knopf(w, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    abbrechen = fensterbau::knopf(w, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    ok->setDefault(true);
    h->addWidget(ok);
    h->addWidget(abbrechen);
    return h;
}

} // namespace

// --- kind chooser -------------------------------------------------------------

TFVersandauftragTyp::TFVersandauftragTyp(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("TFVersandauftragTyp"));
    setClassName(QStringLiteral("TFVersandauftragTyp"));
    setCaption(QStringLiteral("Versandauftragstyp"));
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Versandauftragstyp"),
                                  QStringLiteral("Bitte wählen Sie den Typ des zu erzeugenden/öffnenden Versandauftrags."), 40));
    auto* mitte = new QHBoxLayout();
    btn_Versandauftrag_Tarv =
        fensterbau::knopf(this, "btn_Versandauftrag_Tarv", QStringLiteral("Versandauftrag\r\n(Tarv aktuell)"));
    btn_Versandauftrag = fensterbau::knopf(this, "btn_Versandauftrag", QStringLiteral("Versandauftrag\r\n(EDI/VDA)"));
    for (QPushButton* b : {btn_Versandauftrag_Tarv, btn_Versandauftrag}) {
        b->setMinimumSize(160, 60);
        mitte->addWidget(b);
    }
    v->addLayout(mitte);
    auto* unten = new QHBoxLayout();
    unten->addStretch(1);
    btn_Abbrechen = fensterbau::knopf(this, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    unten->addWidget(btn_Abbrechen);
    v->addLayout(unten);
    // The number passed here is what the caller later reads as Versandauftragsart, so it has to
    // stay in step with the meaning given at the class: 1 for this button, 2 for the next.
    connect(btn_Versandauftrag_Tarv, &QPushButton::clicked, this, [this] { waehlen(1); });
    connect(btn_Versandauftrag, &QPushButton::clicked, this, [this] { waehlen(2); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Abbruch = true;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    setCancelButton(btn_Abbrechen);
}

// Puts the answer back to "nothing chosen" on each showing. An instance that is shown again would
// otherwise still hold the kind of the previous run when the user closes it without choosing.
void TFVersandauftragTyp::showEvent(QShowEvent* e)
{
    Abbruch = true;
    Versandauftragsart = 0;
    mv::vcl::Form::showEvent(e);
}

// Common end of both kind buttons and the one place that clears Abbruch. The answer fields are set
// before close(), so they are complete when the caller gets control back.
void TFVersandauftragTyp::waehlen(int art)
{
    Abbruch = false;
    Versandauftragsart = art;
    setModalResult(mv::vcl::mrOk);
    close();
}

// --- quantity -----------------------------------------------------------------

TFVersandauftrag_Menge::TFVersandauftrag_Menge(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFVersandauftrag_Menge"));
    setClassName(QStringLiteral("TFVersandauftrag_Menge"));
    setCaption(QStringLiteral("Menge übernehmen"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    auto* v = new QVBoxLayout(this);
    // The panel is kept in a member because showEvent replaces its title to match Flag; the title
    // given here is just the starting one.
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Menge einbuchen"),
                               QStringLiteral("Bitte geben Sie hier an, welche Menge in die Packliste eingebucht bzw. aus "
                                              "der Packliste ausgebucht werden soll."),
                               40);
    v->addWidget(ip_Kopf);
    auto* zeile = new QHBoxLayout();
    zeile->addWidget(new QLabel(QStringLiteral("Menge"), this));
    edt_Menge = benannt(new QLineEdit(this), "edt_Menge");
    edt_Menge->setText(zweiStellen(0));
    zeile->addWidget(edt_Menge);
    lbl_Richtung = benannt(new QLabel(QStringLiteral("in Packliste einbuchen"), this), "lbl_Richtung");
    zeile->addWidget(lbl_Richtung);
    v->addLayout(zeile);
    v->addLayout(knopfleiste(this, btn_Uebernehmen, btn_Abbrechen));
    setDefaultButton(btn_Uebernehmen);
    // The button and the Return key in the field run the same checks, so neither way gets around
    // the limit on the quantity.
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(edt_Menge, &QLineEdit::returnPressed, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        // Abgebrochen and Ergebnis carry the same answer for different callers and must change
        // together; Ergebnis is the one reachable as a property. Setting them here matters when an
        // earlier run of the same instance was accepted.
        Abgebrochen = true;
        Ergebnis = 1;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    setCancelButton(btn_Abbrechen);
}

void TFVersandauftrag_Menge::_Set_Menge(double Menge)
{
    // The text of the field is the sole store of the quantity, so a value with more than two
    // decimals comes back from _Get_Menge in its two-decimal form, even when the user edits
    // nothing.
    edt_Menge->setText(zweiStellen(Menge));
}

double TFVersandauftrag_Menge::_Get_Menge() const
{
    // Unreadable text answers 0. After an accepted run the value is above 0, since
    // btn_UebernehmenClick refuses the rest.
    bool ok = false;
    const double m = gelesen(edt_Menge, &ok);
    return ok ? m : 0;
}

// Fits the wording to Flag, so Flag has to be set before the dialog is shown; a later change
// alters the checks but not the texts. Values other than 2 and 3 are worded as packing in.
void TFVersandauftrag_Menge::showEvent(QShowEvent* e)
{
    const QString titel = Flag == 2   ? QStringLiteral("Menge ausbuchen")
                          : Flag == 3 ? QStringLiteral("Menge ändern")
                                      : QStringLiteral("Menge einbuchen");
    lbl_Richtung->setText(Flag == 2   ? QStringLiteral("aus Packliste ausbuchen")
                          : Flag == 3 ? QStringLiteral("in Packliste ändern")
                                      : QStringLiteral("in Packliste einbuchen"));
    ip_Kopf->SetTitle(titel);
    setCaption(titel);
    TFQuorForm_MV::showEvent(e);
}

// Checks the typed quantity against MaxMenge and closes only when it is accepted. With MaxMenge
// 100 and 120 typed, taking out (Flag 2) refuses and puts 100 into the field, packing in asks
// whether 120 shall stand, and changing (Flag 3) accepts 120 without a question.
void TFVersandauftrag_Menge::btn_UebernehmenClick()
{
    bool ok = false;
    const double menge = gelesen(edt_Menge, &ok);
    // Zero is refused along with negative and unreadable input, and the text stays as typed for
    // the user to correct.
    if (!ok || menge <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine Menge > 0 an."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // Fifteen significant digits without trailing zeros: 100 appears as "100", and 1234567 is
    // written out, where the default precision of six would give an exponent form.
    const QString maximal = QString::number(MaxMenge, 'g', 15);
    // A quantity equal to MaxMenge passes without a message. MaxMenge starts at 0, so callers have
    // to set it first; otherwise each positive quantity counts as too much.
    if (menge > MaxMenge) {
        if (Flag == 2) {
            mv::vcl::messageDlg(QStringLiteral("Sie können nur maximal ") + maximal + QStringLiteral(" Teile übernehmen."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            // The field now holds the largest allowed quantity, but the dialog stays open: the
            // user has to confirm once more.
            _Set_Menge(MaxMenge);
            return;
        }
        // Flag is tested first so that the question is not even shown when a packed quantity is
        // being changed. An answer other than Yes puts the maximum into the field and leaves the
        // dialog open.
        if (Flag != 3 &&
            mv::vcl::messageDlg(QStringLiteral("Es stehen nur maximal ") + maximal +
                                    QStringLiteral(" Teile zur Übernahme zur Verfügung.\r\nMöchten Sie dennoch die "
                                                   "angegebene Menge übernehmen?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes) {
            _Set_Menge(MaxMenge);
            return;
        }
    }
    Abgebrochen = false;
    Ergebnis = 0;
    setModalResult(mv::vcl::mrOk);
    close();
}

// --- package weight -------------------------------------------------------------

TFVersandauftrag_PackstueckGewicht::TFVersandauftrag_PackstueckGewicht(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFVersandauftrag_PackstueckGewicht"));
    setClassName(QStringLiteral("TFVersandauftrag_PackstueckGewicht"));
    setCaption(QStringLiteral("Bruttogewicht Packstück"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Bruttogewicht Packstück"),
                                  QStringLiteral("Bitte geben Sie hier das Bruttogewicht des Packstücks an."), 40));
    auto* zeile = new QHBoxLayout();
    lbl_Gewicht = benannt(new QLabel(QStringLiteral("Gewicht Packstück "), this), "lbl_Gewicht");
    zeile->addWidget(lbl_Gewicht);
    edt_Gewicht = benannt(new QLineEdit(this), "edt_Gewicht");
    edt_Gewicht->setText(zweiStellen(0));
    zeile->addWidget(edt_Gewicht);
    v->addLayout(zeile);
    v->addLayout(knopfleiste(this, btn_Uebernehmen, btn_Abbrechen));
    // As in the quantity dialog, button and Return key share one handler and thus one check.
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(edt_Gewicht, &QLineEdit::returnPressed, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Abgebrochen = true;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    setCancelButton(btn_Abbrechen);
}

void TFVersandauftrag_PackstueckGewicht::_Set_Gewicht(double Gewicht)
{
    edt_Gewicht->setText(zweiStellen(Gewicht));
}

double TFVersandauftrag_PackstueckGewicht::_Get_Gewicht() const
{
    // Unreadable text answers 0, which is also a valid weight here; the two are told apart only in
    // btn_UebernehmenClick, before the dialog closes.
    bool ok = false;
    const double g = gelesen(edt_Gewicht, &ok);
    return ok ? g : 0;
}

void TFVersandauftrag_PackstueckGewicht::_Set_PackstueckNr(const QString& Nummer)
{
    // Replaces the whole label text, so the number can be set again for another package without
    // piling up.
    lbl_Gewicht->setText(QStringLiteral("Gewicht Packstück ") + Nummer);
}

void TFVersandauftrag_PackstueckGewicht::btn_UebernehmenClick()
{
    bool ok = false;
    const double g = gelesen(edt_Gewicht, &ok);
    // Unlike the quantity, a weight of 0 is accepted; only negative or unreadable input keeps the
    // dialog open.
    if (!ok || g < 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie ein Gewicht >= 0 an."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // This dialog has no Ergebnis; Abgebrochen and the modal result are its whole answer.
    Abgebrochen = false;
    setModalResult(mv::vcl::mrOk);
    close();
}
