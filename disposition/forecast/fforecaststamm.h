#pragma once
// TFForeCast_Stamm ("ForeCast - Stammdaten"): the articles with forecast
// settings, filtered by one article number, with add, edit and remove
// through TDM_ForeCast; TFForeCast_Stamm_IU: the modal dialog with the two
// horizons of one article.
#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"
#include "disposition/daten/dmforecast.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFForeCast_Stamm_IU : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFForeCast_Stamm_IU(QWidget* owner = nullptr);
    void AdvGlowBtn_SpeichernClick();
    // an edit's text as a horizon: no whole number or negative gives 0
    static int Horizont(const QString& Text);

    QLabel* lbl_Artikelnummer;
    QLabel* lbl_Bezeichnung;
    QLineEdit* AdvEdit_Planungshorizont;
    QLineEdit* AdvEdit_Fixierungshorizont;
    QPushButton* AdvGlowBtn_Speichern;
    QPushButton* AdvGlowBtn_Abbrechen;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TFForeCast_Stamm : public TFListenfenster {
    Q_OBJECT
    Q_PROPERTY(QString ArtikelNr READ artikelNr WRITE setArtikelNr)
public:
    Q_INVOKABLE explicit TFForeCast_Stamm(QWidget* owner = nullptr);

    QString artikelNr() const;
    void setArtikelNr(const QString& nr);
    Q_INVOKABLE void _Artikel_Laden();
    void _Aktualisieren();
    void AdvGlowBtn_HinzufuegenClick();
    void AdvGlowBtn_BearbeitenClick();
    void AdvGlowBtn_EntfernenClick();
    const QList<TForeCastStamm>& Zeilen() const { return m_zeilen; }
    TDM_ForeCast* Modul() const { return m_modul; }

    QLineEdit* AdvEdit_ArtikelNr;
    QLabel* lbl_Bezeichnung;
    QPushButton* btFilterStarten;
    QPushButton* SBFilterloeschen;
    QPushButton* AdvGlowBtn_ArtikelListe;
    // the list (the kit's grid under its name here)
    mv::comp::TwowDBGrid* wowDBGrid_ForeCastArtikel;
    QPushButton* AdvGlowBtn_Hinzufuegen;
    QPushButton* AdvGlowBtn_Bearbeiten;
    QPushButton* AdvGlowBtn_Entfernen;
    QPushButton* AdvGlowBtn_Close;

protected:
    void FormCreate() override;
    void Satz_Neu() override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;

private:
    std::optional<QList<QVariantMap>> zeilenHolen();
    const TForeCastStamm* aktuelle() const;
    void knoepfe(bool an);

    TDM_ForeCast* m_modul;
    QList<TForeCastStamm> m_zeilen;
};

// the settings dialog TFForeCast_Stamm_IU; on OK the horizons (no whole
// number or negative: 0)
int _ForeCast_Einstellung_Bearbeiten(const QString& TeileNr, const QString& Bezeichnung, int& Planungshorizont,
                                     int& Fixierungshorizont);
// the settings dialog for the forecast module; installed at registration
void ForeCast_Fenster_Einrichten();
