#pragma once
// The modal pickers of the document forms: TFVorspannListe ("Auswahl:
// Vorspanntexte") and TFNachspannListe ("Auswahl: Nachspanntext"). The caller
// shows the picker and reads its choice (_Formular_Auswaehlen): the picked
// text's NUMMER, nothing when nothing was picked; as name "J" when the text
// goes before the document's current one, "N" when it is appended.
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QPushButton;
class TDBRichEdit;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TTextbausteinListe : public TFQuorForm_MV {
    Q_OBJECT
public:
    ~TTextbausteinListe() override;

    void Uebernehmen();
    void Abbrechen();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* grd_Texte;
    TDBRichEdit* re_Detail;
    QCheckBox* cb_Voranstellen;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* IBTransaction;
    mv::db::Query* qry_Texte;
    mv::db::DataSource* ds_Texte;

protected:
    // kopf: true for the header texts
    TTextbausteinListe(QWidget* owner, bool kopf);
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    bool m_kopf;
};

class TFVorspannListe : public TTextbausteinListe {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name")
public:
    explicit TFVorspannListe(QWidget* owner = nullptr) : TTextbausteinListe(owner, true) {}
};

class TFNachspannListe : public TTextbausteinListe {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name")
public:
    explicit TFNachspannListe(QWidget* owner = nullptr) : TTextbausteinListe(owner, false) {}
};
