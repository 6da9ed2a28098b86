#pragma once
// The log viewers of the administration area, read only:
//
// TFFehlerprotokoll ("Fehlerprotokoll"): the error log, page "einzeln" with
// its filters (bound parameters, protokollfilter.h) and the sort panel, page
// "gruppiert" with six counts over the whole table.
// TFUpdateprotokoll ("Updateprotokoll"): the database update log with the
// export of its activity numbers to a file or the clipboard.
// TFAnmeldeprotokoll ("An-/Abmeldeprotokoll"): the login log with its
// filters, "DEMO ->" / "<- DEMO" and the colours of logins and logouts.
//
// Each needs the administrator mode and can export its grid.
#include <memory>

#include "admin/tools/protokollfilter.h"
#include "core/forms/listendienste.h"
#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFFehlerprotokoll : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFFehlerprotokoll(QWidget* owner = nullptr);

    QTabWidget* pcSeiten;
    QComboBox* cbBenutzer;
    QLineEdit *edFormClassname, *edRoutine, *edVersion, *edFehlertext, *edQuery, *edAllgemein;
    QCheckBox* cbAbDatum;
    QDateEdit* edAbDatum;
    QWidget* SortPanel = nullptr;
    QPushButton *btnAktualisieren, *btnGruppiertAktualisieren, *btnSchliessen;
    QButtonGroup* rgGruppierung;
    mv::db::Transaction* ta_Protokoll;
    mv::db::Query *qryFehler, *qryGruppiert;
    mv::db::DataSource *dsFehler, *dsGruppiert;
    mv::comp::TwowDBGrid *grdFehler, *grdGruppiert;
    QTextEdit *reFehlertext, *reQuery, *reAllgemein;

    // the filters as entered
    TFehlerprotokollFilter Filter() const;
    // "aktualisieren" of page "einzeln"
    Q_INVOKABLE void Suchen();
    // "aktualisieren" of page "gruppiert": the search, then the count
    void Gruppiert_Suchen();
    // from the logged-in users window: version and user, no start date
    Q_INVOKABLE void _Suche_Mit(const QString& Version, const QString& Benutzer);
    QString Sql() const { return m_sql; }

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void texteZeigen();
    std::unique_ptr<TListenSortierung> m_sortierung;
    QString m_sql;
    bool m_bereit = false;
};

class TFUpdateprotokoll : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFUpdateprotokoll(QWidget* owner = nullptr);

    mv::comp::TInfoPanel* ipListe;
    mv::db::Transaction* ta_Update;
    mv::db::Query* qryUpdate;
    mv::db::DataSource* dsUpdate;
    mv::comp::TwowDBGrid* grdUpdate;
    QPushButton *btnInDatei, *btnInZwischenablage, *btnTabelleExportieren, *btnSchliessen;
    // the export folder chosen last (kept while the window lives)
    QString Zielverzeichnis;

    // every activity number, highest first
    QStringList Taetigkeitsnummern();
    void btnInDateiClick();
    void btnInZwischenablageClick();

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    bool m_bereit = false;
};

class TFAnmeldeprotokoll : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFAnmeldeprotokoll(QWidget* owner = nullptr);

    QCheckBox* cbDatumVon;
    QDateEdit* edDatumVon;
    QComboBox* cbAnwender;
    QLineEdit* edRechnername;
    QButtonGroup *rgArt, *rgAnmeldung;
    QLabel* lblAnzahl;
    mv::db::Transaction* ta_Anmeldung;
    mv::db::Query* qryAnmeldung;
    mv::db::DataSource* dsAnmeldung;
    mv::comp::TwowDBGrid* grdAnmeldung;
    QPushButton *btnAktualisieren, *btnSchliessen;

    TAnmeldeprotokollFilter Filter() const;
    void Laden();
    QString Sql() const { return m_sql; }

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    QString m_sql;
    bool m_bereit = false;
};
