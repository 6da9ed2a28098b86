#pragma once
// TFFertMatList ("Produktionsliste für Kostenstelle ..."): the open
// operations of a work centre or work-centre group with their parts, sheet
// material and customer orders; the parts of one CAM material go into the
// export list for a new nesting job; the list prints. The statement is
// built by the service (every filter value bound).
#include <map>
#include <memory>

#include "core/forms/listenfenster.h"
#include "interfaces/tops/daten/produktionsliste.h"

class QComboBox;
class QPainter;
class QRect;
class QLineEdit;
class T_dataTopsAuftrag;
class TDruckknopf;
namespace mv::comp {
class TwowGEOFileViewer;
}

class TFFertMatList : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFFertMatList")
public:
    Q_INVOKABLE explicit TFFertMatList(QWidget* owner = nullptr);
    ~TFFertMatList() override;

    // the filter fields as they stand
    tops::TProduktionslisteFilter Filter() const;
    void _SQL_starten();
    void TeileFuerKostenstelle();
    void TeileMitGleicherMaterialId();
    void ExportlisteAnzeigen();
    void DruckenClick();
    // the print rows of the selected operations (all without a selection); the print id
    int _Temp_Druck_Produktionsliste();

    QLineEdit* edt_Kostenstelle;
    QComboBox* cb_KstGruppe;
    QComboBox* cb_TopsStatus;
    QLineEdit* edt_TopsVon;
    QLineEdit* edt_TopsBis;
    QLineEdit* edt_TerminVon;
    QLineEdit* edt_TerminBis;
    QLineEdit* edt_AuftragNr;
    QLineEdit* edt_MaterialNr;
    QLineEdit* edt_KundenNr;
    QComboBox* cb_MatGruppe;
    QLineEdit* edt_TrumpfIdent;
    QComboBox* cb_Markierung;
    QPushButton* btn_TeileKostenstelle;
    QPushButton* btn_GleicheMaterialId;
    QPushButton* btn_Exportliste;
    QPushButton* btnDrucken;
    mv::comp::TwowGEOFileViewer* GeoViewer;

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;

private:
    T_dataTopsAuftrag* dienst();
    void zeileGewechselt();
    void _Exportliste_Fuellen();
    // after the export list closed: a job made reloads the list
    void nachExport(bool Exportiert);

    // the cells drawn from a row's GEO file: its picture (each row its own
    // hidden viewer) and its measure, kept per operation until the next reload
    void zelleZeichnen(QPainter& Maler, const QString& Spalte, const QRect& Rechteck);
    std::map<int, std::unique_ptr<mv::comp::TwowGEOFileViewer>> m_bilder;
    std::map<int, QString> m_masse;

    // the statement of the list's last reload, with its values
    QString m_sql;
    QVariantMap m_werte;
    QString m_ident;
    TDruckknopf* m_druck;
    int m_druckId = 0;
};
