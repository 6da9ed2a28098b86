#pragma once
// TFVersandauf_Uebernahme_LiefPos ("Übernahme Lieferscheinposition in
// Packliste"): packing an open position into the load carriers registered
// for its article and customer. The dialog proposes the inner carriers the
// quantity fills and the outer carriers taking them, collects the VDA
// transport data of the shipment, and on "Übernehmen" stores the transport
// data and hands the lists to the shipping-order window, which packs them
// (TFVersandauftrag::_VersandaufUebernahmeLiefPos) and closes the dialog.
#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"
#include "shipping/versandauftrag/ladungstraeger.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TFVersandauftrag;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}

// one row of the outer-carrier list as the take-over reads it
struct TAeussererTraeger {
    int PalettenArt = 0;
    double VerpackteMenge = 0;
    bool Vorgabe = false;
};

class TFVersandauf_Uebernahme_LiefPos : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandauf_Uebernahme_LiefPos")
public:
    explicit TFVersandauf_Uebernahme_LiefPos(QWidget* owner = nullptr);

    // Prepares the dialog for the open position (a row of VERSANDAUF_OFFEN
    // by its column names) of the window's order: the package entries
    // ("01" ... and the next one " (NEU)", or "01 (NEU)" alone when no
    // package is highlighted), the position, the inner carriers of the
    // registered fill quantity and the outer carriers of the registered
    // default. False when the article has no inner carrier.
    bool _Vorbereiten(TFVersandauftrag* Fenster, const QVariantMap& OffenePosition, bool PackstueckMarkiert);

    // the inner list from the quantity, fill quantity, type and usage key;
    // the number of rows (a fill quantity not above 0 leaves it empty: -1)
    int _Innen_Berechnen(double Menge, const TLadungstraeger& Traeger, const QString& Verwendung);
    // the outer list for the count of inner carriers; Vorgabe true empties
    // it first, an alternative is appended
    int _Aussen_Berechnen(int AnzahlInnen, const TLadungstraeger& Aussen, bool Vorgabe);

    void btn_AktualisierenClick();
    void btn_AlternativeClick();
    void btn_UebernehmenClick();
    void cmb_FrachtfuehrerChange();
    void cmb_PackstueckChange();

    // what the take-over packs
    QList<TInnererTraeger> _Innere_Traeger() const;
    QList<TAeussererTraeger> _Aeussere_Traeger_Ausgewaehlt() const;
    int _Offene_Position() const { return m_offen; }

    // the package's running number of the take-over
    int Packstueck_Lfdnr = 1;
    double Menge() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QLabel* lbl_Nummer;
    QLabel* lbl_Position;
    QLabel* lbl_Artikelnummer;
    QLabel* lbl_Menge;
    QLabel* lbl_OffeneMenge;
    QLabel* lbl_Bezeichnung;
    QLineEdit* edt_Menge;
    QComboBox* cmb_Verwendung;
    QComboBox* cmb_Packstueck;
    QComboBox* cmb_Frachtfuehrer;
    QDateEdit* dtp_Uebergabe;
    QComboBox* cmb_Stunde;
    QLineEdit* edt_TransportPartnerNr;
    QComboBox* cmb_TransportMittelSchluessel;
    QLineEdit* edt_TransportMittelNr;
    mv::comp::TwowDBGrid* wowgrd_Innen;
    mv::comp::TwowDBGrid* wowgrd_Aussen;
    QLabel* img_Ladungstraeger;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Alternative;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;

private:
    void knoepfeSetzen();
    void bildZeigen();
    TLadungstraeger innenAktuell() const;

    TFVersandauftrag* m_fenster = nullptr;
    int m_versandauftrag = -1;
    int m_offen = -1;
    QVariantMap m_position;
    TLadungstraeger m_innen;
    bool m_gezeigt = false;
};
