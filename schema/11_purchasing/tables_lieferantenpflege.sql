-- Numbers of supplier evaluation criteria and certifications.
CREATE GENERATOR GEN_LIEFBEWERTKRIT;
CREATE GENERATOR GEN_ZERTIFIZIERUNGEN;
