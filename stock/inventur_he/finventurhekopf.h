#pragma once
// TFInventur_HE_Kopf "Inventurzählliste - Halbfertige Erzeugnisse": the head
// of a semi-finished count list. Modus 1 edits the list ListenNr; Modus 2
// makes a new one, and saving fills it with the open order positions of the
// chosen degree option. After OK the caller takes ListenNr.
#include "core/forms/satzfenster.h"
#include "stock/inventur_he/halbfertiginventur.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace mv::db {
class Transaction;
}

class TFInventur_HE_Kopf : public TFSatzfenster {
    Q_OBJECT
    Q_PROPERTY(int ListenNr MEMBER ListenNr)
    Q_PROPERTY(int Modus MEMBER Modus)
public:
    Q_INVOKABLE explicit TFInventur_HE_Kopf(QWidget* owner = nullptr);
    ~TFInventur_HE_Kopf() override;

    // posts the head; a new one is filled with the open positions; closes with OK
    bool _Speichern();

    int ListenNr = -1;
    int Modus = 2;

    QLineEdit* edt_Nummer;
    QSpinBox* edt_Jahr;
    QComboBox* cb_ErstelltVon;
    QLineEdit* edt_Titel;
    QLineEdit* edt_TitelPda;
    QPlainTextEdit* mem_Bemerkung;
    QRadioButton* rb_Begonnen;
    QRadioButton* rb_BegonnenUndFertig;
    QRadioButton* rb_NurFertig;
    QLabel* lbl_Status;
    QProgressBar* pb_Fortschritt;
    // btn_Speichern and btn_Abbrechen: the base's names, the dialog's buttons

protected:
    void doShow() override;
    // closing drops unsaved input without asking, as the dialog always did
    bool closeQuery() override;
    // the head of a list number (a change notice, the base's loading)
    bool Kopf_Laden(const QString& Schluessel) override;
    bool Kopf_Speichern() override { return _Speichern(); }
    // the fields as last read
    void Kopf_Verwerfen() override { zeigen(m_stand); }
    bool Kopf_Geaendert() const override;

private:
    // reads the head of ListenNr (Modus 2: a new number) into the fields
    bool lesen();
    THEKopf eingaben() const;
    void zeigen(const THEKopf& k);
    mv::db::Transaction* m_t;
    bool m_geladen = false;
    THEKopf m_stand;
};
