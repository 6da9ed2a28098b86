/*
 * Takes a prepared number and partner, lets the user change the number or pick a recent one, and
 * passes it to placeCall. _Uebergabe fills the fields before the window is shown; doShow then
 * loads the recent numbers and places the cursor. m_leitungOffen records whether a line is chosen
 * and decides in BtWaehlenClick whether placeCall runs at all. It follows the combo box only
 * through GeraetWaehlen, so code that sets the index itself has to call that as well.
 */
#include "communication/telephony/fenster/ftelefonie_out.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "communication/telephony/daten/dmtapi.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/bereichszugriff.h"
#include "platform/telephony/telephony.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFTelefonie_Out::TFTelefonie_Out(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FTelefonie_Out"));
    setClassName(QStringLiteral("TFTelefonie_Out"));
    setCaption(QStringLiteral("Telefonieren ..."));
    auto* v = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral("Sofern nicht vorgegeben wählen Sie die Verbindungsart und Telefonnummer. Die "
                                           "zuletzt verwendeten Telefonnummern sind in der Auswahlliste verfügbar. Über "
                                           "den Schalter \"Wählen\" wird eine Telefonverbindung aufgebaut, die Sie mit "
                                           "dem Schalter \"Auflegen\" beenden."),
                            this);
    info->setWordWrap(true);
    v->addWidget(info);
    auto* g = new QGridLayout;
    lblStatus = benannt(new QLabel(this), "lblStatus");
    pbRing = benannt(new QProgressBar(this), "pbRing");
    // Minimum and maximum both 0 make Qt show a busy bar without a percentage.
    pbRing->setRange(0, 0);
    pbRing->setVisible(false);
    lblTelefonnummer = benannt(new QLabel(this), "lblTelefonnummer");
    lblFirma = benannt(new QLabel(this), "lblFirma");
    lblAnsprechpartner = benannt(new QLabel(this), "lblAnsprechpartner");
    cbVerbindungsart = benannt(new QComboBox(this), "cbVerbindungsart");
    // Index 0 has to stay the entry for no line: GeraetWaehlen takes an index above 0 as a chosen
    // line, and _Uebergabe starts its search at 1.
    cbVerbindungsart->addItem(QStringLiteral("- None -"));
    cbVerbindungsart->addItems(mv::tel::lineNames());
    edNummer = benannt(new QLineEdit(this), "edNummer");
    btnAuswahl = fensterbau::knopf(this, QStringLiteral("btnAuswahl"), QStringLiteral("..."));
    btnAuswahl->setToolTip(QStringLiteral("Telefonnummer auswählen ..."));
    g->addWidget(new QLabel(QStringLiteral("Verbindungsdaten"), this), 0, 0);
    g->addWidget(lblStatus, 0, 1);
    g->addWidget(pbRing, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Telefonnummer"), this), 1, 0);
    g->addWidget(lblTelefonnummer, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Firma"), this), 2, 0);
    g->addWidget(lblFirma, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Ansprechpartner"), this), 3, 0);
    g->addWidget(lblAnsprechpartner, 3, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Verbindungsart"), this), 4, 0);
    g->addWidget(cbVerbindungsart, 4, 1, 1, 2);
    g->addWidget(edNummer, 5, 0, 1, 2);
    g->addWidget(btnAuswahl, 5, 2);
    v->addLayout(g);
    lvLetzte = benannt(new QTreeWidget(this), "lvLetzte");
    lvLetzte->setHeaderLabels({QStringLiteral("Rufnummer"), QStringLiteral("Telefonnummer"),
                               QStringLiteral("Ansprechpartner"), QStringLiteral("Firma")});
    for (int i = 0; i < 4; ++i)
        lvLetzte->setColumnWidth(i, i == 3 ? 150 : 100);
    lvLetzte->setRootIsDecorated(false);
    lvLetzte->setVisible(false);
    v->addWidget(lvLetzte);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btnWaehlen = fensterbau::knopfInZeile(this, unten, "btnWaehlen", QStringLiteral("Wählen"));
    btnAuflegen = fensterbau::knopfInZeile(this, unten, "btnAuflegen", QStringLiteral("Auflegen"));
    btnSchliessen = fensterbau::knopfInZeile(this, unten, "btnSchliessen", QStringLiteral("Schließen"));
    v->addLayout(unten);
    // the softphone holds the call and ends it; this window never sees the line
    btnAuflegen->setEnabled(false);
    btnAuflegen->setToolTip(QStringLiteral("Das Gespräch beenden Sie im Softphone."));
    setCancelButton(btnSchliessen);
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(btnWaehlen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtWaehlenClick(); }); });
    // Enter in the field takes the same path as the button, including the check for an empty
    // number.
    connect(edNummer, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { BtWaehlenClick(); }); });
    connect(btnAuswahl, &QPushButton::clicked, this, [this] { lvLetzte->setVisible(!lvLetzte->isVisible()); });
    connect(lvLetzte, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* i) { LetzteNummerWaehlen(lvLetzte->indexOfTopLevelItem(i)); });
    // Qt emits activated for a choice by the user, not for setCurrentIndex, which is why
    // _Uebergabe calls GeraetWaehlen itself.
    connect(cbVerbindungsart, &QComboBox::activated, this, [this] { GeraetWaehlen(); });
}

TDM_TAPI* TFTelefonie_Out::modul() const
{
    // May be nullptr: the recent list then stays empty and a number is dialled as it was typed.
    return qobject_cast<TDM_TAPI*>(_Bereichsmodul(QStringLiteral("TDM_TAPI")));
}

QString TFTelefonie_Out::angabe(const QString& s)
{
    // Trimming serves the test alone; a text that is not blank comes back with its outer blanks.
    return s.trimmed().isEmpty() ? QStringLiteral("<keine Angabe>") : s;
}

void TFTelefonie_Out::_Uebergabe(const QString& Anzeige, const QString& Rufnummer, const QString& Geraet,
                                 const QString& Ansprechpartner, const QString& Firma)
{
    // The display form keeps its own brackets inside the added pair: +49 (711) 123-45 becomes (+49
    // (711) 123-45), while the field below gets the dial number 004971112345.
    lblTelefonnummer->setText(QLatin1Char('(') + Anzeige + QLatin1Char(')'));
    edNummer->setText(Rufnummer);
    lblFirma->setText(angabe(Firma));
    lblAnsprechpartner->setText(angabe(Ansprechpartner));
    // Falls back to no line first, so an empty or unknown device does not leave an earlier choice
    // standing.
    cbVerbindungsart->setCurrentIndex(0);
    const QString geraet = Geraet.trimmed().toUpper();
    // Outer blanks and case are ignored on both sides, so " softphone (TEL:) " finds a line that
    // differs from it only in those. The first match wins.
    for (int i = 1; i < cbVerbindungsart->count() && !geraet.isEmpty(); ++i)
        if (cbVerbindungsart->itemText(i).trimmed().toUpper() == geraet) {
            cbVerbindungsart->setCurrentIndex(i);
            break;
        }
    GeraetWaehlen();
}

void TFTelefonie_Out::doShow()
{
    TFQuorForm_MV::doShow();
    // Emptied first, so that showing the window again does not list the numbers twice.
    // LetzteNummerWaehlen reads the columns by index, so their order here and there must agree.
    lvLetzte->clear();
    if (TDM_TAPI* m = modul())
        for (const TLetzteNummer& n : m->_Letzte_Nummern_Fuellen())
            lvLetzte->addTopLevelItem(new QTreeWidgetItem(QStringList{n.Rufnummer, n.Telefonnummer, n.Ansprechpartner, n.Firma}));
    edNummer->setFocus();
    // With nothing selected and the cursor behind the last digit, typing adds to the number handed
    // over instead of replacing it.
    edNummer->deselect();
    edNummer->setCursorPosition(edNummer->text().size());
}

void TFTelefonie_Out::GeraetWaehlen()
{
    m_leitungOffen = cbVerbindungsart->currentIndex() > 0;
}

void TFTelefonie_Out::LetzteNummerWaehlen(int Zeile)
{
    // Qt returns null for an index outside the list, including the -1 that indexOfTopLevelItem
    // gives for an unknown item.
    QTreeWidgetItem* i = lvLetzte->topLevelItem(Zeile);
    if (!i)
        return;
    // Column 0 is the dial number for the field, column 1 the form shown in brackets. The chosen
    // line is left as it is.
    edNummer->setText(i->text(0));
    lblTelefonnummer->setText(QLatin1Char('(') + i->text(1) + QLatin1Char(')'));
    lblAnsprechpartner->setText(angabe(i->text(2)));
    lblFirma->setText(angabe(i->text(3)));
    lvLetzte->setVisible(false);
}

void TFTelefonie_Out::BtWaehlenClick()
{
    lblStatus->clear();
    if (edNummer->text().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie zunächst eine gültige Telefonnummer ein."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The converted number is written back, so the field, placeCall and the error text all use the
    // same one. A number already converted, such as 004971112345, stays the same when dialled
    // again.
    if (TDM_TAPI* m = modul())
        edNummer->setText(m->_Telefonnummer_International(edNummer->text()));
    pbRing->setVisible(true);
    // Lets Qt paint the bar before placeCall, which runs within this same click handler.
    QCoreApplication::processEvents();
    QString fehler;
    // Without a line placeCall is skipped and the reason is set below, so both failures end in the
    // same message. The window stays open after success and failure alike.
    const bool ok = m_leitungOffen ? mv::tel::placeCall(edNummer->text(), &fehler) : false;
    if (!m_leitungOffen)
        fehler = QStringLiteral("Es ist keine Verbindungsart gewählt.");
    pbRing->setVisible(false);
    if (!ok) {
        // Gives Qt the chance to take the bar off the screen before the message box opens.
        QCoreApplication::processEvents();
        mv::vcl::messageDlg(QStringLiteral("Es ist ein Fehler beim Wählen der Rufnummer \"") + edNummer->text()
                                + QStringLiteral("\" aufgetreten:\r\n") + fehler,
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
}
