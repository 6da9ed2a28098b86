#pragma once
// Dialling a partner's number from the partner windows: the telephony
// (interface ITelefonie) gets the number with the contact person and the
// partner's name, name line 2, postcode and town. An empty number dials
// nothing.
#include <QString>

void _Partner_Anrufen(const QString& Nummer, const QString& Ansprechpartner, const QString& Name,
                      const QString& Bezeichnung, const QString& Plz, const QString& Ort);
