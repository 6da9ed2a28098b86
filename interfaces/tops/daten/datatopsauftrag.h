#pragma once
// T_dataTopsAuftrag: the nesting jobs of the CAM system. It creates jobs
// (their numbers come from the customer orders' sequence), reads a job's LST
// file into its parts and sheet demand and allocates the parts to the
// job's positions, computes the positions' shares of machine time and sheet
// area, closes the programming work centre, and answers the reserved
// quantity of a material for a job. Made at start; the database is bound on
// first use. Every routine answers; none opens a dialog.
#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"
#include "interfaces/tops/daten/lstdatei.h"
#include "interfaces/tops/daten/verteilung.h"

namespace mv::db {
class Transaction;
}

// the changed job (TOPSAUFKOPF and its rows), told after the commit
namespace aenderung {
struct TopsAuftrag {
    static inline const QString Satzart = QStringLiteral("TOPSAUFKOPF");
    int AuftragNr = 0;
    QString Schluessel() const { return QString::number(AuftragNr); }
    static TopsAuftrag Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const TopsAuftrag&) const = default;
};
} // namespace aenderung

namespace tops {
// a remnant of a sheet as the remnant dialog gives it
struct TTopsRest {
    int RestNr = 0;
    QString Bezeichnung;
    double X = 0;
    double Y = 0;
    double Menge = 0;  // the stock quantity to book
    int LagerortNr = 0;
    QString AuftragsArt;  // "T" job, "K" customer order
    int AuftragNr = 0;
    int AufPos = 0;
};

// what an export made: the job number, the transfer file (empty without
// one) and the parts written into it
struct TExportErgebnis {
    int AuftragNr = 0;
    QString Datei;
    int Teile = 0;
};

// a part of the production list taken into the export list
struct TExportZeile {
    int KostresNr = 0;
    int TeileId = 0;
    QString KostSt;
    QDateTime Termin;
    QString TeileNr;
    int AuftragNr = 0;
    int Pos = 0;
    double Menge = 0;
    QString MaterialNr;
    QString MatBezeich;
    QString MatWerkst;
    QString ArtikelBez;
    QString GeoFile;
    QString Name;
    QString TeileMass;
    QString MaterialIdentNr;
    int Gruppe = 0;
    QString GruppenBezeichnung;
};
} // namespace tops

class T_dataTopsAuftrag : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "T_dataTopsAuftrag")
public:
    Q_INVOKABLE explicit T_dataTopsAuftrag(QObject* owner = nullptr);
    ~T_dataTopsAuftrag() override;

    // a new, empty job with today's date and the user; its number
    TErgebnis<int> __TopsAuftrag_Erzeugen();
    // The job removed with its rows, its operations released. When times
    // were booked on its operations, first the question (Rueckfrage) unless
    // ZeitenBestaetigt.
    TErgebnis<> _TopsAuftrag_Loeschen(int TopsAuftragNr, bool ZeitenBestaetigt);
    // the job's LST file
    TErgebnis<> _LST_Datei_Setzen(int TopsAuftragNr, const QString& Pfad);
    // the next summed-demand row number, -1 on failure
    int _TopsMatSumme_NextNummer();
    // the quantity of the material reserved for the job ("T" reservations)
    TErgebnis<double> _TopsAuftrag_Material_Reservierungsmenge(int MaterialNr, int TopsAuftragNr);

    // Reads the job's LST file and replaces its parts and sheet demand in one
    // transaction: the positions' allocated quantities start again from 0,
    // each part is allocated to the positions, each sheet gets the stock
    // material that fits it, the job takes the machine, the total run time
    // and "programmed"; the shares are computed anew and, with positions,
    // the programming work centre is closed. A file that cannot be read
    // changes nothing. The answer carries what was read (a file cut inside
    // a block: Abgeschnitten).
    TErgebnis<tops::TLstDatei> _LST_Einlesen(int TopsAuftragNr);

    // the positions' shares of the job's machine time and sheet area, in percent
    TErgebnis<> _Anteile_Berechnen(int TopsAuftragNr);
    // the positions' shares summed (_Anteile_Summieren)
    TErgebnis<tops::TAnteilSummen> _Anteile_Summieren(int TopsAuftragNr);
    // the programming work centre of the job's positions set to done
    TErgebnis<> _Programmierkostenstelle_Erledigen(int TopsAuftragNr);

    // --- distribution to customer orders -------------------------------------------
    // The open operations of the job's part programmes with their order
    // positions, summed per part, order and position, and the parts no order
    // was found for. Refused while the job has positions, without parts or
    // without an LST file, and when nothing at all was found. The job takes
    // the work centre of the first operation found while it has none.
    TErgebnis<tops::TVerteilung> _Offene_Auftraege_Ermitteln(int TopsAuftragNr, const QString& MaterialIdentNr);
    // The ticked lines with a quantity to produce become the job's positions
    // (with the material of their part), their operations are marked with the
    // job, and the LST file is read again to allocate the parts. Answers the
    // lines that stay open.
    TErgebnis<QList<tops::TVerteilZeile>> _Verteilung_Uebernehmen(int TopsAuftragNr,
                                                                   const QList<tops::TVerteilZeile>& Zeilen);
    // A position removed: its operation is released when the job still holds it.
    TErgebnis<> _Position_Loeschen(int TopsAuftragNr, int Nummer);
    // every position of the job, from the last backwards
    TErgebnis<> _Positionen_Loeschen(int TopsAuftragNr);

    // the stock material for a sheet: the ident and the format (X and Y either
    // way round) and thickness, of the material group first; 0 when none fits
    int _Tafel_Material_Ermitteln(const QString& MaterialIdentNr, int Gruppe, double X, double Y, double Z);
    // the earliest due date of the job's positions (positions without one do
    // not count); invalid when there is none
    QDateTime _Fruehester_Endtermin(int TopsAuftragNr);

    // the HTML report the CAM system writes beside the LST files:
    // "P" + job number + ".html" in SYSTEM.TRUMPF_LST_VERZEICHNIS
    TErgebnis<QString> _Html_Datei(int TopsAuftragNr);

    // --- sheet material of the job (TOPSMATSUMME) --------------------------------------
    // The sheet demand summed per material anew (MENGE the sum, TERMIN the
    // earliest); refused while the job holds reservations of a summed material.
    TErgebnis<> _Tafelbedarf_Summieren(int TopsAuftragNr);
    // Every summed material reserved for the job up to its demand (a
    // reservation above the demand stays as it is); answers whether the
    // stock of any summed material is short of its demand.
    TErgebnis<bool> _Material_Reservieren(int TopsAuftragNr);
    // a summed row with the material (0: an empty row); its number
    TErgebnis<int> _Summe_Material_Hinzufuegen(int TopsAuftragNr, int MaterialNr);
    // the summed row takes the material
    TErgebnis<> _Summe_Material_Setzen(int Nummer, int MaterialNr);
    TErgebnis<> _Summe_Loeschen(int Nummer);
    // the total stock of a material over all locations
    TErgebnis<double> _Lagerbestand(int MaterialNr);

    // the proposed number of a new remnant
    TErgebnis<int> _Rest_Nummer_Vorschlagen();
    // The remnant of the sheet-demand row (TOPSMATPOS.NUMMER): a new
    // material cut from the row's material and a sheet-demand row for it
    // (its programme with " R", run time 0). Refused when the number exists.
    TErgebnis<> _Rest_Erzeugen(int MatPosNummer, const tops::TTopsRest& Rest);
    // the remnant's stock receipt through the stock service, which answers
    // (its question on negative stock as Rueckfrage, booked once confirmed);
    // false when nothing was booked
    TErgebnis<bool> _Rest_Einbuchen(int QuellMaterialNr, const tops::TTopsRest& Rest, bool NegativBestaetigt = false);

    // --- the export list (TOPS_EXPORT) and the transfer file ------------------------------
    // A new job of the export list's rows (their NUMMERs, in list order):
    // its number from the customer orders' sequence, its head row, the
    // rows' operations marked with it, and with DatErzeugen the transfer
    // file for the sheet of the row MaterialNummer. The file is written
    // under a temporary name and takes its own only after the commit, so a
    // failure leaves neither file nor job. Afterwards the list is emptied.
    TErgebnis<tops::TExportErgebnis> _Export_Ausfuehren(const QList<int>& ExportNummern, int MaterialNummer,
                                                        bool DatErzeugen);
    TErgebnis<> _Exportliste_Loeschen();
    // Refused while the list holds another user's rows (only without a
    // TOPSAUFTRAG_VERFAHREN: any way of working shares the list).
    TErgebnis<> _Exportliste_Pruefen();
    // the rows appended to the export list under the user; their count
    TErgebnis<int> _Exportliste_Fuellen(const QList<tops::TExportZeile>& Zeilen);

    // --- the production list's print ----------------------------------------------------
    // The user's print rows replaced by the operations and production parts
    // given (KOSTRES.NUMMER, STUECKFERT.NUMMER) under a new print id; the id.
    TErgebnis<int> _Temp_Druck_Produktionsliste(const QList<QPair<int, int>>& Zeilen);
    // the production list's rows (the list's own statement run again) whose
    // CAM material is the ident, as rows for the export list
    TErgebnis<QList<tops::TExportZeile>> _Produktionsliste_Zeilen(const QString& Sql, const QVariantMap& Werte,
                                                                  const QString& MaterialIdentNr);
    // the work-centre groups (or the material groups): number and name
    TErgebnis<QList<QPair<int, QString>>> _Gruppen_Lesen(bool Kostenstellen);

    mv::db::Transaction* ta_Exec;
};
