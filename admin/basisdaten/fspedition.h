#pragma once
// TFSpedition ("Speditionen und Transportdienste"): the forwarding agents,
// kept through the shipping area's module T_dataSpedition, reached by name
// (the module is created once when the editor is shown; while no
// subsystem offers it, the editor says "noch nicht verfügbar"). The module
// is called with:
//   bool _Get_Speditionen(mv::comp::TwowDBGrid*)
//   bool _Spedition_Erzeugen(int* Nummer, QString Name, QString Bezeichnung, QString Strasse, QString Plz,
//                            QString Ort, QString Land, QString PartnerNr, QString MittelNummer, int MittelSchluessel)
//   bool _Spedition_Aendern(int Nummer, ... the same nine values)
//   bool _Spedition_Loeschen(int Nummer)
//   int _Get_Spedition_AnzahlPalettenVerwendet(int Nummer)
#include <QPointer>

#include "core/forms/quorform_mv.h"

class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}

class TFSpedition : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFSpedition(QWidget* owner = nullptr);

    // false (told "noch nicht verfügbar") without the shipping module
    bool Laden();
    void Hinzufuegen();
    void Loeschen();
    // the highlighted row's values go to the module
    void Zeile_Geschrieben();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* grdSpeditionen;
    QPushButton* btnLoeschen;
    QPushButton* btnHinzufuegen;
    QPushButton* btnAktualisieren;
    QPushButton* btnSpeichern;
    QPushButton* btnSchliessen;

protected:
    void FormCreate() override;

private:
    QObject* modul();
    QPointer<QObject> m_modul;
};
