/*
 * Lets the user keep the package types with weight and picture in the table editor inherited from
 * TFStammtabelle, and adds two picture buttons and a check before deletion. The constructor hands
 * the base the table, the key, the columns and the fields; loading and storing the picture go
 * through the base's Bild_Laden and Bild_Entfernen. Before a deletion, the number of uses of the
 * current type is counted in ta_Pruefung, a transaction separate from the one of the table. A
 * count above zero, or a failed count, keeps the type.
 */
#include "admin/basisdaten/fpackstueck.h"

#include <QHBoxLayout>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "admin/basisdaten/stammregeln.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

TFPackstueckArten::TFPackstueckArten(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFPackstueckArten"), QStringLiteral("Packstückarten"));
    // The condition NUMMER > 0 keeps rows numbered 0 or below out of the list, so they cannot be
    // edited or deleted here.
    Daten_Setzen(QStringLiteral("PACKSTUECK_ARTEN"), QStringLiteral("NUMMER"),
                 QStringLiteral("select * from PACKSTUECK_ARTEN where NUMMER > 0 order by NUMMER"));
    Nummer_Setzen(QStringLiteral("SP_GEN_PACKSTUECK_ARTEN_ID"));
    Oeffnungsfehler_Setzen(QStringLiteral("Problem beim Ermitteln der Packstückarten."));
    Aktualisieren_Anbieten();
    AdvGlowBtn_Save->hide();
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"), 8);
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 30);
    Spalte(QStringLiteral("GEWICHT"), QStringLiteral("Gewicht"), 10);
    Feld(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"))->setMaxLength(100);
    Feld(QStringLiteral("GEWICHT"), QStringLiteral("Gewicht"));
    Bildfeld(QStringLiteral("BILD"), QStringLiteral("Bild"));

    ta_Pruefung = fensterbau::transaktion(this, "ta_Pruefung");
    btnBildHinzufuegen = mv::vcl::button(this, QStringLiteral("btnBildHinzufuegen"), QStringLiteral("Bild hinzufügen"));
    btnBildEntfernen = mv::vcl::button(this, QStringLiteral("btnBildEntfernen"), QStringLiteral("Bild entfernen"));
    // insertWidget counts layout positions from 0, hidden widgets included. The second button
    // takes position 5 so that it stands directly after the first; a change to the button row's
    // order has to adjust both numbers.
    Knopfleiste()->insertWidget(4, btnBildHinzufuegen);
    Knopfleiste()->insertWidget(5, btnBildEntfernen);
    connect(btnBildHinzufuegen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Bild_Waehlen(); }); });
    connect(btnBildEntfernen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Bild_Entfernen(); }); });
}

void TFPackstueckArten::Neu_Vorbelegen(mv::db::DataSet& Zeile)
{
    // Preset values for a new row, so that it starts with weight 0 and a visible placeholder text
    // instead of nulls.
    Zeile.fieldByName(QStringLiteral("GEWICHT")).setAsDouble(0);
    Zeile.fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("<Neue Bezeichnung>"));
}

void TFPackstueckArten::Bild_Waehlen()
{
    const QString datei = QFileDialog::getOpenFileName(this, QStringLiteral("Bild hinzufügen"), Programm_Verzeichnis,
                                                       QStringLiteral("Bilder (*.bmp *.png *.jpg *.jpeg)"));
    // A cancelled file chooser returns an empty string; the picture then stays as it is.
    if (!datei.isEmpty())
        _Bild_Laden(datei);
}

bool TFPackstueckArten::_Bild_Laden(const QString& Datei)
{
    return Bild_Laden(Datei, QStringLiteral("TFPackstueckArten._Bild_Laden()"),
                      QStringLiteral("Problem beim Hinzufügen eines Packstück-Art-Bildes."));
}

bool TFPackstueckArten::_Bild_Entfernen()
{
    // The question below reads BEZEICHNUNG from the current row, so a closed or empty table ends
    // here without a message.
    if (!qry_Tabelle->active() || qry_Tabelle->isEmpty())
        return false;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie das aktuelle Bild für Packstück-Art '")
                                + qry_Tabelle->fieldByName(QStringLiteral("BEZEICHNUNG")).asString()
                                + QStringLiteral("' wirklich entfernen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return false;
    return Bild_Entfernen(QStringLiteral("TFPackstueckArten._Bild_Entfernen()"),
                          QStringLiteral("Problem beim Entfernen eines Packstück-Art-Bildes."));
}

bool TFPackstueckArten::Loeschen_Bestaetigen()
{
    // The transaction is bound first because its defaultDatabase() is passed to the count below.
    fensterbau::anbinden({ta_Pruefung}, {});
    int anzahl = 0;
    try {
        TransaktionsWaechter ta(ta_Pruefung, TransaktionsBeginn::Lesen);
        anzahl = _Packstueckart_Anzahl_Verwendet(ta_Pruefung->defaultDatabase(), ta_Pruefung,
                                                 qry_Tabelle->fieldByName(QStringLiteral("NUMMER")).asInteger());
        // The count is copied into anzahl before the commit, so the decision below no longer needs
        // the transaction.
        ta.festschreiben();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Tabelle, Routine(QStringLiteral("AdvGlowBtn_DeleteClick()")), e);
        // Without a count it is unknown whether the type is in use, so the deletion is refused
        // once the error has been reported.
        return false;
    }
    if (anzahl > 0) {
        mv::vcl::messageDlg(Meldung_Packstueckart_Verwendet, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return true;
}

void TFPackstueckArten::doDestroy()
{
    // The form's own transaction is finished before the base class tears down the rest.
    fensterbau::abschliessen(ta_Pruefung);
    TFStammtabelle::doDestroy();
}
