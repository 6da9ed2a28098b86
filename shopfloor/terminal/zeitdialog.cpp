/*
 * Provides the button row, key handling, quantity check and hand-back on which the concrete time
 * dialogs are built. A subclass lays out its fields, calls knoepfeAnlegen and, where wanted,
 * kostenstellenFeld and mengeBeimVerlassen, and implements verbuchen. Booking and cancelling both
 * store their values through zurueckgeben before the window closes, because the caller reads them
 * afterwards with Werte.
 */
#include "shopfloor/terminal/zeitdialog.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/messages.h"
#include "shopfloor/variants/zeitdialogdaten.h"
#include "partners/daten/kostenstellenwahl.h"

using fensterbau::benannt;

TZeitdialog::TZeitdialog(QWidget* owner) : TFQuorForm_MV(owner)
{
    setKeyPreview(true);
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);
}

void TZeitdialog::knoepfeAnlegen(QBoxLayout* layout, const QString& verbuchen, const QString& abbrechen)
{
    auto* k = new QHBoxLayout;
    k->addStretch();
    btnVerbuchen = fensterbau::knopf(this, QStringLiteral("btnVerbuchen"), verbuchen);
    btnAbbrechen = fensterbau::knopf(this, QStringLiteral("btnAbbrechen"), abbrechen);
    btnVerbuchen->setDefault(true);
    k->addWidget(btnVerbuchen);
    k->addWidget(btnAbbrechen);
    layout->addLayout(k);
    connect(btnVerbuchen, &QPushButton::clicked, this, [this] {
        if (!this->verbuchen())
            return;
        // Set before close, so that a focus change during closing does not start the check of
        // mengeBeimVerlassen again.
        Gebucht = true;
        setModalResult(mv::vcl::mrOk);
        close();
    });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { this->abbrechen(); });
}

void TZeitdialog::kostenstellenFeld(QLineEdit* feld)
{
    m_kostenstelle = feld;
}

bool TZeitdialog::mengePruefen(QLineEdit* feld, bool trimmen, const QString& meldung)
{
    const QString text = trimmen ? feld->text().trimmed() : feld->text();
    if (text.isEmpty())
        feld->setText(QStringLiteral("0"));
    // The field is read again instead of text, so an emptied field is checked as "0".
    if (!zeitdialog::mengeLesen(feld->text())) {
        mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Error, mv::vcl::mbCancel);
        feld->setFocus();
        return false;
    }
    return true;
}

void TZeitdialog::mengeBeimVerlassen(QLineEdit* feld, bool trimmen, const QString& meldung)
{
    connect(feld, &QLineEdit::editingFinished, this, [this, feld, trimmen, meldung] {
        // the box of a refused quantity takes the focus: no second check then
        if (m_pruefen || Gebucht)
            return;
        m_pruefen = true;
        mengePruefen(feld, trimmen, meldung);
        m_pruefen = false;
    });
}

void TZeitdialog::zurueckgeben(const TAuswahl& Werte, double Menge, const QString& Bemerkung)
{
    _Auswahl_Geben(this, Werte);
    m_menge = Menge;
    m_bemerkung = Bemerkung;
}

void TZeitdialog::abbrechen()
{
    // zurueckgeben gets only the Auswahl here, so its defaults also reset the quantity to 0 and
    // empty the remark.
    abbruchZurueckgeben();
    Gebucht = false;
    setModalResult(mv::vcl::mrCancel);
    close();
}

void TZeitdialog::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_Escape) {
        abbrechen();
        args.handled = true;
        return;
    }
    // Without a call of kostenstellenFeld the pointer stays null and F8 goes on to the base class.
    // Leaving the list without a choice keeps the field's text.
    if (args.key == Qt::Key_F8 && m_kostenstelle && m_kostenstelle->hasFocus()) {
        if (const auto k = _Kostenstelle_Waehlen())
            m_kostenstelle->setText(QString::number(k->KostenstNr));
        args.handled = true;
        return;
    }
    // Return runs through click, so it takes the same path as the mouse; with the button disabled
    // the key goes to the base class.
    if ((args.key == Qt::Key_Return || args.key == Qt::Key_Enter) && btnVerbuchen && btnVerbuchen->isEnabled()) {
        btnVerbuchen->click();
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
