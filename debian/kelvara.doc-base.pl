Document: kelvara-manual-pl
Title: Kelvara - podręcznik użytkownika
Author: Kelvara developers
Abstract: Wczytywanie, pobieranie i raporty pomiarów z rejestratorów danych
 w programie Kelvara oraz obsługa bazy pomiarów.
Section: Science/Data Analysis

Format: PDF
Files: /usr/share/doc/kelvara/manual_kelvara_pl.pdf
