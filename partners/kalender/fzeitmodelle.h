#pragma once
// TFZeitmodelle ("Zeitmodelle"): the work time models of the firm (page
// "Zeitmodelle für Betrieb") and of the cost centres (page "Zeitmodelle für
// Kostenstellen"), each a model list above the working periods of the shown
// model per weekday. All four lists run in the form's one transaction;
// deletions and refreshes commit it retaining, closing commits it.
#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
class QTabWidget;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFZeitmodelle : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZeitmodelle")
    Q_PROPERTY(int Seite READ Seite WRITE Seite_Zeigen)
public:
    // the pages
    enum { Betrieb = 0, Kostenstellen = 1 };

    explicit TFZeitmodelle(QWidget* owner = nullptr);
    ~TFZeitmodelle() override;

    int Seite() const;
    void Seite_Zeigen(int Seite);

    // one page: the models and the periods of the shown model
    struct TSeite {
        bool betrieb;
        mv::db::Query* qryModelle;
        mv::db::Query* qryTage;
        mv::db::DataSource* dsModelle;
        mv::db::DataSource* dsTage;
        mv::comp::TwowDBGrid* grdModelle;
        mv::comp::TwowDBGrid* grdTage;
        QLabel* lblTage;
        QPushButton* btnModellNeu;
        QPushButton* btnModellLoeschen;
        QPushButton* btnModellAktualisieren;
        QPushButton* btnTagNeu;
        QPushButton* btnTagLoeschen;
        QPushButton* btnTagAktualisieren;
    };
    void Modell_Neu(TSeite& s);
    void Modell_Loeschen(TSeite& s);
    void Modell_Aktualisieren(TSeite& s);
    void Tag_Neu(TSeite& s);
    void Tag_Loeschen(TSeite& s);
    void Tag_Aktualisieren(TSeite& s);
    // the periods of the model the list shows
    void Definitionen_Zeigen(TSeite& s);

    QTabWidget* pc_Zeitmodelle;
    TSeite Betriebsmodelle;
    TSeite Kostmodelle;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* IBTransaction;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void seiteBauen(TSeite& s, QWidget* seite, bool betrieb);
    void commitRetaining();
};
