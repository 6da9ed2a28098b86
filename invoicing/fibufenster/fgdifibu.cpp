/*
 * Takes a list of invoice numbers through to a saved hand-over file in two clicks, with the
 * records shown in between. Einrichten has to run first: it creates the export object that both
 * click handlers work on, and without it they return at once. btnMakeAsciiClick has that object
 * build the records and unlocks the save button if there is something to save. btnSaveAsciiClick
 * writes the file and, on a further confirmation, marks the invoices. The object's state carries
 * over from click to click, so the order of the steps is fixed by what it reports as speicherbar.
 */
#include "invoicing/fibufenster/fgdifibu.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "invoicing/fibu/gdifibu.h"
#include "invoicing/fibufenster/fensterhilfe.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

TFGDIFibu::TFGDIFibu(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFGDIFibu"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("FiBu-Export"));
    resize(820, 560);
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("FiBu-Export"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Export von Eingangs-/Ausgangsrechnung an eine externe Finanzbuchhaltung (FiBu). Ihnen stehen folgende "
        "Exportformate zur Verfügung: Lexware, GDI, RHV. Das Exportformat muss über die Systemeinstellungen definiert "
        "sein! Der FiBu-Export erfolgt in 2 Schritten: Erstellen Sie zunächst über den Schalter \"Buchungssätze "
        "erzeugen\" die relevanten Export-Buchungssätze. Speichern Sie danach über den Schalter \"Buchungssätze "
        "speichern\" die erzeugten Export-Buchungssätze in der vordefinierten Export-Datei ab. Stornierte "
        "Ausgangsrechnungen werden für den Export nicht berücksichtigt."));
    haupt->addWidget(ip_Kopf);
    lblTitel = new QLabel(this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    haupt->addWidget(lblTitel);
    mAscii = new QPlainTextEdit(this);
    mAscii->setObjectName(QStringLiteral("mAscii"));
    mAscii->setReadOnly(true);
    // Without wrapping, a long record stays on one line and can be compared with its neighbours.
    mAscii->setLineWrapMode(QPlainTextEdit::NoWrap);
    haupt->addWidget(mAscii, 1);
    auto* knoepfe = new QHBoxLayout();
    btnMakeAscii = fensterbau::knopf(this, QStringLiteral("btnMakeAscii"), QStringLiteral("Buchungssätze erzeugen"));
    btnMakeAscii->setToolTip(QStringLiteral("Buchungssätze für den Export erstellen."));
    btnSaveAscii = fensterbau::knopf(this, QStringLiteral("btnSaveAscii"), QStringLiteral("Buchungssätze speichern"));
    btnSaveAscii->setToolTip(QStringLiteral("Buchungssätze speichern."));
    // Locked until btnMakeAsciiClick has asked the export object whether there is anything to
    // save.
    btnSaveAscii->setEnabled(false);
    btnSchliessen = fensterbau::knopf(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    knoepfe->addWidget(btnMakeAscii);
    knoepfe->addWidget(btnSaveAscii);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnSchliessen);
    haupt->addLayout(knoepfe);
    setModalResultButton(btnSchliessen, mv::vcl::mrCancel);
    connect(btnMakeAscii, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnMakeAsciiClick(); }); });
    connect(btnSaveAscii, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnSaveAsciiClick(); }); });
}

// Defined here because the header only forward-declares GdiFibuExport, and std::unique_ptr needs
// the complete type to delete it.
TFGDIFibu::~TFGDIFibu() = default;

// Prepares one run; a repeated call replaces the export object and allows building again. Any
// Modus other than 1 is treated as outgoing invoices, here and in the title. The title shows the
// folder from the same FibuOrdner that the export object was given.
void TFGDIFibu::Einrichten(int Modus, const QStringList& Rechnungen, int Ziel)
{
    const fibu::FibuOrdner ordner = fibu::FibuOrdner::ausProgramm();
    m_export = std::make_unique<fibu::GdiFibuExport>(Modus == 1, Ziel, ordner);
    m_rechnungen = Rechnungen;
    m_erzeugt = false;
    lblTitel->setText(QStringLiteral("FiBu-Export ")
                      + (Modus == 1 ? QStringLiteral("Eingangsrechnungen") : QStringLiteral("Ausgangsrechnungen"))
                      + QStringLiteral(" für ") + (Ziel == fibu::Lexware ? QStringLiteral("Lexware") : QStringLiteral("GDI-Fibu"))
                      + QStringLiteral(" [Verzeichnis: ") + ordner.FibuPfad + QStringLiteral("]"));
}

void TFGDIFibu::btnMakeAsciiClick()
{
    // the records are built once per window, as the invoices were handed over
    if (!m_export || m_erzeugt)
        return;
    mv::vcl::WaitCursor sanduhr;
    // Set before the work, so a failed attempt counts too: a second click does nothing until
    // Einrichten clears the flag.
    m_erzeugt = true;
    const TErgebnis<bool> r = m_export->erzeugen(m_rechnungen, QDate::currentDate());
    fibufenster::fibuMeldungenZeigen(m_export->meldungen());
    _Ergebnis_Zeigen(r, QStringLiteral("TFGDIFibu.btnMakeAsciiClick()"));
    mAscii->setPlainText(m_export->zeilen().join(QLatin1Char('\n')));
    // Decided by the export object's own state, not by r.
    btnSaveAscii->setEnabled(m_export->speicherbar());
}

void TFGDIFibu::btnSaveAsciiClick()
{
    // Asked again although the button is locked, since the method is public and can be called
    // without a click.
    if (!m_export || !m_export->speicherbar())
        return;
    const QString routine = m_export->eingang() ? QStringLiteral("TFGDIFibu._SPEICHERN_BESTRECH()")
                                                : QStringLiteral("TFGDIFibu._SPEICHERN_RECH()");
    // an existing hand-over file is replaced on the user's "Ja"
    const TErgebnis<bool> gespeichert = _Mit_Rueckfrage(
        [this](bool ueberschreiben) {
            // The messages are shown inside the lambda, so those of a given write attempt appear
            // before its result is judged.
            const TErgebnis<bool> r = m_export->speichern(ueberschreiben);
            fibufenster::fibuMeldungenZeigen(m_export->meldungen());
            return r;
        },
        routine);
    // An error and a plain false both end here. The invoices are marked only after the file has
    // been written, so a failed save leaves them unmarked.
    if (!gespeichert.wertOder(false))
        return;
    // the marks on the user's "Ja", asked with no transaction open
    if (!_Rueckfrage_Bestaetigt(m_export->entscheidung(), routine))
        return;
    TErgebnis<int> r = m_export->kennzeichnen();
    fibufenster::fibuMeldungenZeigen(m_export->meldungen());
    _Ergebnis_Zeigen(r, routine);
}
