#pragma once
// TFEDI_Verify_Mapping "EDI - Verify & Mapping": the rules of one partner's
// message type, built by example. The user loads an incoming transfer (the
// incoming transfer log as a picker), sees its JSON form as a tree and takes
// paths and values from it: into the verify rules (written at once) and
// into the field mappings of the incoming orders (kept in the grid until
// "Speichern", asked for on closing). Opened modally by the partner list.
#include <QList>

#include "core/forms/quorform_mv.h"
#include "interfaces/edi/daten/edimapping.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace mv::comp {
class TwowDBGrid;
class TwowJSON;
}

class TFEDI_Verify_Mapping : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_Verify_Mapping")
public:
    explicit TFEDI_Verify_Mapping(QWidget* owner = nullptr);
    ~TFEDI_Verify_Mapping() override;

    // the partner and type the rules belong to (VerifyNummer: the assignment)
    void _Partner_Setzen(int PartnerNummer, const QString& Kennzeichen, const QString& Suchname, const QString& TypText,
                         int TypNr, int VerifyNummer);

    // "Öffnen" or a click on a notice: a transfer picked in the incoming log
    void _Transfer_Waehlen();
    // shows the incoming transfer; false when there is none
    bool _Transfer_Laden(int Nummer);
    void _Erstelle_Abfrage_Verify_Daten();
    void _Verify_Daten_Add();
    void _Verify_Daten_Delete();
    void _Lade_Mapping_Tbl();
    void _Mapping_Bearbeiten();
    void _Mapping_Entfernen();
    // false when a row could not be saved
    bool _Mapping_Speichern();

    const QList<TEDI_Mapping_Zeile>& Mappings() const { return m_mappings; }
    bool Mapping_Geaendert() const { return m_geaendert; }

    QLabel* lbl_Vorgang_Nummer;
    QLabel* lbl_Datum_Eingang;
    QLabel* lbl_Typ;
    QLabel* lbl_Status;
    QPushButton* btn_EDI_Daten_Anzeigen;
    QPushButton* btn_Oeffnen;
    QLabel* lbl_Kennzeichen;
    QLabel* lbl_Partner_Nummer;
    QLabel* lbl_Suchname;
    QLabel* lbl_Vorgang;
    QLabel* lbl_Vorgang_Typ_Nr;
    QTabWidget* PC_Main;
    QTreeWidget* grd_Verify;
    mv::comp::TwowDBGrid* grd_JSON_Verify;
    QPushButton* btn_Verify_Add;
    QPushButton* btn_Verify_Delete;
    QPushButton* lbl_Laden_Verify;
    QTreeWidget* grd_Mapping;
    mv::comp::TwowDBGrid* grd_JSON_Mapping;
    QPushButton* btn_Mapping_Add;
    QPushButton* btn_Mapping_Delete;
    QPushButton* btn_Mapping_Speichern;
    QPushButton* lbl_Laden_Mapping;
    QPushButton* btn_Schliessen;

protected:
    void doShow() override;

private:
    void mappingZeigen(int Zeile);

    TEDI_Mapping_Dienst m_dienst;
    mv::comp::TwowJSON* m_json;
    int m_typNr = 0;
    int m_verifyNummer = -1;
    int m_vorwahl = -1;
    bool m_geaendert = false;
    bool m_gezeigt = false;
    QString m_edi, m_xml, m_jsonText, m_log;
    QList<TEDI_Verify_Regel> m_regeln;
    QList<TEDI_Mapping_Zeile> m_mappings;
};
