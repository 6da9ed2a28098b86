#pragma once
// TFKostZeitDatenAssistTeileTarv ("Assistent: Erfassung der Teiledaten"):
// the parts step of the Tarv data entry, one question per page for the
// current part row of the data-entry form: capture it (or move to the
// previous or next part), its actual quantity, its storage location
// (scanned "211." and the number, or typed by name) and an info text. The
// answers stay in the wizard's result fields for the data-entry form.
#include <QString>
#include <memory>

#include "core/forms/quorform_mv.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TAssistentenSeiten;
class TFKostZeitDatenErfTarv;
class T_dataZeitTarv;

class TFKostZeitDatenAssistTeileTarv : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKostZeitDatenAssistTeileTarv")
public:
    explicit TFKostZeitDatenAssistTeileTarv(QWidget* owner = nullptr);
    ~TFKostZeitDatenAssistTeileTarv() override;

    TFKostZeitDatenErfTarv* Erfassung = nullptr;
    T_dataZeitTarv* Daten = nullptr;

    // the answers
    double IstMenge = 0;
    QString LagerText;
    QString LagerInfo;
    bool Abgebrochen = false;
    bool WeiteresTeil = false;
    QString NaechsterAssistent;  // "Zeiten" or empty

    // the pages in their order
    enum Seite { Erfassen, Verbrauch, Lagerdaten, OK, Abbruch, Zeit };
    Seite aktuelleSeite() const;

    QStackedWidget* PageTeile;
    QLabel* lTeil;
    QPushButton* btnJa;
    QPushButton* btnVor;
    QPushButton* btnWeiterPos;
    QLineEdit* edSollMenge;
    QLineEdit* edIstMenge;
    QPushButton* btnUebernehmen;
    QPushButton* btnVerbrauchWeiter;
    QLineEdit* edLagerort;
    QLineEdit* edInfo;
    QPushButton* btnLagerWeiter;

    // the location field as left after a scan or typing; false when refused
    bool _Lagerort_Pruefen();
    // the actual quantity stored as a number; false when it is none
    bool _Istmenge_Pruefen();

protected:
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void zeigen(Seite s);
    void teilZeigen();
    void knoepfePruefen();
    void abbrechen();

    std::unique_ptr<TAssistentenSeiten> m_seiten;
    int m_lagerortNr = 0;
};
