<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DatabaseLocationDialog</name>
    <message>
        <source>Wczytaj bazę danych</source>
        <translation>Open database</translation>
    </message>
    <message>
        <source>&amp;Plik SQLite</source>
        <translation>SQLite &amp;file</translation>
    </message>
    <message>
        <source>Ś&amp;cieżka</source>
        <translation>&amp;Path</translation>
    </message>
    <message>
        <source>Wybierz plik bazy danych</source>
        <translation>Choose the database file</translation>
    </message>
    <message>
        <source>&amp;Serwer PostgreSQL</source>
        <translation>PostgreSQL &amp;server</translation>
    </message>
    <message>
        <source>Adr&amp;es serwera</source>
        <translation>Server &amp;address</translation>
    </message>
    <message>
        <source>Po&amp;rt</source>
        <translation>Po&amp;rt</translation>
    </message>
    <message>
        <source>&amp;Nazwa bazy</source>
        <translation>&amp;Database name</translation>
    </message>
    <message>
        <source>&amp;Użytkownik</source>
        <translation>&amp;User</translation>
    </message>
    <message>
        <source>&amp;Hasło</source>
        <translation>Pass&amp;word</translation>
    </message>
    <message>
        <source>Hasło wpisane tutaj jest pamiętane tylko do zamknięcia programu i nigdzie nie jest zapisywane. Hasło na stałe należy zapisać w pliku ~/.pgpass.</source>
        <translation>A password typed here is kept only until the program closes and is never saved. A password meant to last belongs in the file ~/.pgpass.</translation>
    </message>
    <message>
        <source>bez szyfrowania</source>
        <translation>no encryption</translation>
    </message>
    <message>
        <source>szyfrowanie, gdy serwer je oferuje</source>
        <translation>encrypted when the server offers it</translation>
    </message>
    <message>
        <source>zawsze szyfrowane</source>
        <translation>always encrypted</translation>
    </message>
    <message>
        <source>szyfrowane, certyfikat serwera sprawdzony</source>
        <translation>encrypted, server certificate checked</translation>
    </message>
    <message>
        <source>szyfrowane, certyfikat i nazwa serwera sprawdzone</source>
        <translation>encrypted, server certificate and name checked</translation>
    </message>
    <message>
        <source>Tr&amp;yb TLS (sslmode)</source>
        <translation>T&amp;LS mode (sslmode)</translation>
    </message>
    <message>
        <source>&amp;Testuj połączenie</source>
        <translation>&amp;Test connection</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Wpisz ścieżkę pliku bazy danych.</source>
        <translation>Enter the path of the database file.</translation>
    </message>
    <message>
        <source>Wpisz adres serwera.</source>
        <translation>Enter the server address.</translation>
    </message>
    <message>
        <source>Adres serwera jest nieprawidłowy.</source>
        <translation>The server address is not valid.</translation>
    </message>
    <message>
        <source>Wpisz nazwę bazy danych.</source>
        <translation>Enter the database name.</translation>
    </message>
    <message>
        <source>Otwórz bazę danych</source>
        <translation>Open database</translation>
    </message>
    <message>
        <source>Łączenie z serwerem…</source>
        <translation>Connecting to the server…</translation>
    </message>
    <message>
        <source>Serwer odpowiada.</source>
        <translation>The server answers.</translation>
    </message>
    <message>
        <source>Brak połączenia z serwerem: %1</source>
        <translation>No connection to the server: %1</translation>
    </message>
</context>
</TS>
