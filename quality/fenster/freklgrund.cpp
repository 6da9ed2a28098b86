/*
 * Feeds an editable grid from the complaint service and sends the user's changes back to it. The
 * constructor hands the base window the row source, the key and the columns; from then on the base
 * calls the overrides. A new row passes through Zeile_Vorbelegen, which fills its numbers, and
 * then Zeile_Pruefen, which stores it, so Zeile_Schreiben has nothing left to do. A successful
 * deletion reloads the list, and change notices are dropped while a row is in edit.
 */
#include "quality/fenster/freklgrund.h"

#include <QPushButton>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/db/dataset.h"
#include "platform/vcl/messages.h"
#include "quality/daten/datareklamation.h"

TFReklGrund::TFReklGrund(QWidget* owner) : TFListenfenster(owner), m_dienst(new T_dataReklamation(this))
{
    Liste_Einrichten(QStringLiteral("TFReklGrund"), QStringLiteral("Reklamationsgründe"),
                     QStringLiteral("In Verbindung mit Lieferantenbewertung und / oder QS-Berichte werden "
                                    "Reklamationsgründe angegeben. Hier erhalten Sie eine Übersicht über mögliche "
                                    "Reklamationsgründe."));
    setFormStyle(mv::vcl::FormStyle::Normal);
    Zeilen_Aus([this]() -> std::optional<QList<QVariantMap>> {
        const TErgebnis<QList<TReklamationsgrund>> r = m_dienst->Gruende_Lesen();
        // A failed read returns nullopt instead of an empty list, so it stays distinct from a
        // table that holds no reasons.
        if (!_Ergebnis_Zeigen(r, T_dataReklamation::Grund_Routine(QStringLiteral("Gruende_Lesen()"))))
            return std::nullopt;
        QList<QVariantMap> zeilen;
        for (const TReklamationsgrund& g : *r)
            zeilen << QVariantMap{{QStringLiteral("NUMMER"), g.Nummer},
                                  {QStringLiteral("GRUNDNR"), g.GrundNr},
                                  {QStringLiteral("BEZEICHNUNG"), g.Bezeichnung}};
        return zeilen;
    });
    Schluessel_Setzen(QStringLiteral("REKLAMATIONSGRUND"), QStringLiteral("NUMMER"));
    grd_Liste->setObjectName(QStringLiteral("grd_Reklamationsgruende"));
    grd_Liste->setToolTip(QStringLiteral("Übersicht über Reklamationsgründe"));
    // NUMMER is the row key and is read again in Zeile_Pruefen, so it stays a column of the list
    // although it is hidden.
    Spalte(QStringLiteral("NUMMER"), QString())->SetVisible(false);
    Spalte(QStringLiteral("GRUNDNR"), QStringLiteral("Grund-Nr."));
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"));
    // edited in place: one row at a time, written and committed by the
    // complaint service when it is left
    Zeilen_Bearbeiten({QStringLiteral("GRUNDNR"), QStringLiteral("BEZEICHNUNG")}, true);
    btn_Neu->setText(QStringLiteral("Hinzufügen"));
}

TFReklGrund::~TFReklGrund() = default;

bool TFReklGrund::Zeile_Vorbelegen(mv::db::DataSet& Zeile)
{
    // One drawn number fills both fields: a draw of 12 gives NUMMER 12 and GRUNDNR 12. The user
    // can edit GRUNDNR afterwards, but not the key.
    const int nr = datenzugriff::naechsteNummer(ta_Liste, QStringLiteral("REKLAMATIONSGRUND_NEXTNUMMER"));
    Zeile.fieldByName(QStringLiteral("NUMMER")).setAsInteger(nr);
    Zeile.fieldByName(QStringLiteral("GRUNDNR")).setAsInteger(nr);
    return true;
}

bool TFReklGrund::Zeile_Pruefen(mv::db::DataSet& Zeile)
{
    // written before the row is taken: a refusal keeps the row in edit
    const bool neu = Zeile.state() == mv::db::DataSetState::Insert;
    const TReklamationsgrund grund{Zeile.fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                   Zeile.fieldByName(QStringLiteral("GRUNDNR")).asInteger(),
                                   Zeile.fieldByName(QStringLiteral("BEZEICHNUNG")).asString()};
    const TErgebnis<int> r = m_dienst->Grund_Speichern(grund, neu);
    if (!_Ergebnis_Zeigen(r, T_dataReklamation::Grund_Routine(neu ? QStringLiteral("Grund_Anlegen()")
                                                                  : QStringLiteral("Grund_Aendern()"))))
        return false;
    // A new row whose number is below 1 takes the one the service returns, so the grid shows what
    // was stored. With NUMMER 0, GRUNDNR 30 and a result of 7, NUMMER becomes 7 and GRUNDNR stays
    // 30.
    if (neu && grund.Nummer < 1)
        Zeile.fieldByName(QStringLiteral("NUMMER")).setAsInteger(*r);
    if (neu && grund.GrundNr < 1)
        Zeile.fieldByName(QStringLiteral("GRUNDNR")).setAsInteger(*r);
    return true;
}

TErgebnis<> TFReklGrund::Zeile_Schreiben(const TZeile&, TAenderung::Art)
{
    // each row was written when it was taken (Zeile_Pruefen), a deletion by
    // Satz_Loeschen
    return {};
}

void TFReklGrund::Satz_Loeschen(const QString& Schluessel)
{
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den aktuell ausgewählten Reklamationsgrund wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // A refused deletion ends here after the hint, and the list is read again just when the record
    // is really gone.
    if (!_Hinweis_Zeigen(m_dienst->Grund_Loeschen(Schluessel.toInt()),
                         T_dataReklamation::Grund_Routine(QStringLiteral("Grund_Loeschen()"))))
        return;
    Aktualisieren();
}

void TFReklGrund::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // a row in edit is not read over
    if (Daten()->isEditing())
        return;
    TFListenfenster::Aenderung_Gemeldet(Aenderung);
}
