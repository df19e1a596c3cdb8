<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl_PL">
<context>
    <name>AccessRestrictions</name>
    <message>
        <location filename="../src/core/admin/accessrestrictions.cpp" line="+99"/>
        <source>Usuwanie pomiarów i urządzeń</source>
        <translation>Deleting measurements and devices</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wczytywanie z pliku</source>
        <translation>Importing from file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pobieranie przez LAN</source>
        <translation>Downloading over LAN</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Operacje na bazie danych</source>
        <translation>Database operations</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+7"/>
        <source>Błąd odczytu ograniczeń</source>
        <translation>Error reading the restrictions</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Operacja zablokowana ograniczeniem dostępu &quot;%1&quot;.</source>
        <translation>The operation is locked by the access restriction &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>AlarmService</name>
    <message>
        <location filename="../src/core/alarms/alarmservice.cpp" line="+57"/>
        <source>Błąd oceny alarmów</source>
        <translation>Error evaluating the alarms</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+4"/>
        <source>Nie wysłano wiadomości o alarmach: %1</source>
        <translation>Alarm e-mail not sent: %1</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>(czeka: %1)</source>
        <translation>(waiting: %1)</translation>
    </message>
</context>
<context>
    <name>AlarmSettingsDialog</name>
    <message>
        <location filename="../src/ui/alarmsettingsdialog.cpp" line="+36"/>
        <location line="+118"/>
        <source>Ustawienia alarmów</source>
        <translation>Alarm settings</translation>
    </message>
    <message>
        <location line="-104"/>
        <source>Po każdym pobraniu cyklicznym</source>
        <translation>After each scheduled download</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tyle nieudanych pobrań z rzędu, zanim rejestrator dostanie alarm</source>
        <translation>This many failed downloads in a row before a logger gets an alarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nieudane &amp;pobrania przed alarmem rejestratora</source>
        <translation>Failed &amp;downloads before a logger&apos;s alarm</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>wyłączony</source>
        <extracomment>The value 0 of &quot;minutes without a new value before an alarm&quot;: no such alarm.</extracomment>
        <translation>off</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> min</source>
        <extracomment>Unit after a number of minutes, with its leading space</extracomment>
        <translation> min</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kanał z limitami bez nowej wartości dłużej niż tyle minut dostaje alarm</source>
        <translation>A channel with limits that has had no new value for longer than this many minutes gets an alarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm po tylu minutach &amp;bez nowej wartości</source>
        <translation>Alarm after this many minutes without a new &amp;value</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Alarmy e-mailem</source>
        <translation>Alarms by e-mail</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>np. smtp.example.com</source>
        <translation>e.g. smtp.example.com</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Serwer SMTP</source>
        <translation>SMTP &amp;server</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Po&amp;rt</source>
        <translation>Po&amp;rt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>STARTTLS (serwer musi go oferować)</source>
        <translation>STARTTLS (the server must offer it)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TLS od pierwszego bajtu (smtps)</source>
        <translation>TLS from the first byte (smtps)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>bez szyfrowania (tylko serwer na tym komputerze)</source>
        <translation>no encryption (only a server on this computer)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sz&amp;yfrowanie</source>
        <translation>&amp;Encryption</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>puste: urzędy systemowe</source>
        <translation>empty: the system&apos;s authorities</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wybierz plik urzędu certyfikacji</source>
        <translation>Choose the certificate authority file</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Plik urzędu &amp;certyfikacji</source>
        <translation>Certificate a&amp;uthority file</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Nadawca</source>
        <translation>&amp;From</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>adresy oddzielone przecinkami</source>
        <translation>addresses separated by commas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Odb&amp;iorcy</source>
        <translation>Rec&amp;ipients</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>puste: bez logowania</source>
        <translation>empty: no login</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Login</source>
        <translation>&amp;Login</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Hasło</source>
        <translation>Pass&amp;word</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Usuń zapisane hasło</source>
        <translation>Re&amp;move the stored password</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Więcej wiadomości w ciągu godziny czeka na następną</source>
        <translation>More messages within an hour wait for the next one</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Najwyżej wiadomości na &amp;godzinę</source>
        <translation>Messages per &amp;hour at most</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Wyślij wiadomość próbną</source>
        <translation>Send a &amp;test message</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wyślij jedną wiadomość z ustawieniami jak w oknie, także niezapisanymi</source>
        <translation>Send one message with the settings as shown, also those not saved yet</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Brak pliku konfiguracji</source>
        <translation>No configuration file</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Plik urzędu certyfikacji</source>
        <translation>Certificate authority file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Certyfikaty PEM (*.pem *.crt)</source>
        <translation>PEM certificates (*.pem *.crt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wszystkie pliki (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Bez loginu hasło nie zostanie zapisane.</source>
        <translation>Without a login the password is not stored.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wpisane hasło zastąpi zapisane przy zapisie ustawień.</source>
        <translation>The password typed replaces the stored one when the settings are saved.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hasło jest zapisane (nie jest pokazywane); wpisz nowe, aby je zastąpić.</source>
        <translation>A password is stored (it is not shown); type a new one to replace it.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nie zapisano hasła.</source>
        <translation>No password is stored.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Wysyłanie wiadomości próbnej…</source>
        <translation>Sending the test message…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Wiadomość próbna wysłana do: %1</source>
        <translation>Test message sent to: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wiadomość próbna nie została wysłana: %1</source>
        <translation>The test message was not sent: %1</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Nie można zapisać pliku: %1</source>
        <translation>Cannot write the file: %1</translation>
    </message>
</context>
<context>
    <name>Alarms</name>
    <message>
        <location filename="../src/core/alarms/alarmtext.cpp" line="+14"/>
        <source>przekroczenie limitu</source>
        <translation>limit exceeded</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>brak odpowiedzi</source>
        <translation>no answer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>niski stan baterii</source>
        <translation>low battery</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>brak nowych pomiarów</source>
        <translation>no new measurements</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>kanał %1</source>
        <translation>channel %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1: powyżej limitu %2, najwyższa wartość %3, od %4</source>
        <translation>%1: above the limit %2, highest value %3, from %4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: poniżej limitu %2, najniższa wartość %3, od %4</source>
        <translation>%1: below the limit %2, lowest value %3, from %4</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>do %1</source>
        <extracomment>End time of an alarm: &quot;until [date]&quot;</extracomment>
        <translation>to %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+1"/>
        <source>zadanie %1</source>
        <translation>task %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: urządzenie nie odpowiada lub jego pliki nie przeszły importu</source>
        <translation>%1: the device does not answer or its files did not pass the import</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: niski stan baterii</source>
        <translation>%1: low battery</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: brak nowych pomiarów od %2</source>
        <translation>%1: no new measurements since %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nowy pomiar z %1</source>
        <translation>new measurement of %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Alarm: %1</source>
        <translation>Alarm: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Koniec alarmu: %1</source>
        <translation>Alarm ended: %1</translation>
    </message>
    <message>
        <location filename="../src/core/alarms/limitscheck.cpp" line="+14"/>
        <source>Limit musi być liczbą</source>
        <translation>A limit must be a number</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dolny limit musi być mniejszy od górnego</source>
        <translation>The lower limit must be below the upper one</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Zwłoka musi mieścić się w przedziale od 0 do %1 minut</source>
        <translation>The delay must be from 0 to %1 minutes</translation>
    </message>
    <message>
        <location filename="../src/core/alarms/mailsettings.cpp" line="+57"/>
        <location line="+46"/>
        <source>Nieprawidłowy adres e-mail: %1</source>
        <translation>Invalid e-mail address: %1</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>Nie można zapisać pliku: %1</source>
        <translation>Cannot write the file: %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Wysyłanie alarmów e-mailem nie jest ustawione (serwer, nadawca, odbiorcy)</source>
        <translation>Alarm e-mail is not set up (server, sender, recipients)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nieprawidłowa nazwa serwera: %1</source>
        <translation>Invalid server name: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nieprawidłowy port serwera: %1</source>
        <translation>Invalid server port: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Poczta bez szyfrowania (none) może iść tylko do serwera na tym komputerze (localhost, 127.0.0.1, ::1); dla innego serwera wybierz starttls lub tls</source>
        <translation>Mail without encryption (none) may only go to a server on this machine (localhost, 127.0.0.1, ::1); for another server choose starttls or tls</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Nie ma pliku urzędu certyfikacji: %1</source>
        <translation>There is no certificate authority file: %1</translation>
    </message>
    <message>
        <location filename="../src/core/alarms/outbox.cpp" line="+35"/>
        <source>Zgłoszony: %1</source>
        <translation>Raised: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Zakończony: %1</source>
        <translation>Ended: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Alarmy Kelvara: zgłoszone %1, zakończone %2</source>
        <translation>Kelvara alarms: %1 raised, %2 ended</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Pozostałe zmiany alarmów tego przebiegu, nie wymienione tutaj: %1 (pełna lista w dzienniku alarmów)</source>
        <translation>Further alarm changes of this pass, not listed here: %1 (the alarm log has them all)</translation>
    </message>
    <message>
        <location line="+108"/>
        <source>Wstrzymano wiadomości o alarmach: %1 (najwyżej %2 na godzinę); pójdą, gdy pozwoli na to limit</source>
        <translation>Alarm messages held back: %1 (at most %2 an hour); they go when the limit allows</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Serwer znów nie potwierdził wiadomości „%1”; mogła dotrzeć, nie będzie wysyłana ponownie</source>
        <translation>The server again did not confirm the message “%1”; it may have arrived and will not be sent again</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Serwer nie potwierdził wiadomości „%1”; zostanie wysłana jeszcze raz, z tym samym Message-ID</source>
        <translation>The server did not confirm the message “%1”; it will be sent once more, with the same Message-ID</translation>
    </message>
</context>
<context>
    <name>AlarmsCommand</name>
    <message>
        <location filename="../src/cli/cmd_alarms.cpp" line="+54"/>
        <source>Brak alarmu o numerze %1</source>
        <translation>No alarm with the number %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Alarm %1 został już potwierdzony</source>
        <translation>Alarm %1 has already been acknowledged</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Potwierdzono alarm %1</source>
        <translation>Alarm %1 acknowledged</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--silent-passes przyjmuje od %1 do %2</source>
        <translation>--silent-passes takes %1 to %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--stale-minutes przyjmuje od 0 (wyłączone) do %1</source>
        <translation>--stale-minutes takes 0 (off) to %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Brak pliku konfiguracji</source>
        <translation>No configuration file</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Błąd zapisu konfiguracji</source>
        <translation>Error writing the configuration</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+38"/>
        <source>ack przyjmuje numer alarmu, liczbę dodatnią, a nie </source>
        <translation>ack takes an alarm&apos;s ID, a positive number, not </translation>
    </message>
    <message>
        <location line="-16"/>
        <source>--silent-passes i --stale-minutes należą do settings</source>
        <translation>--silent-passes and --stale-minutes belong to settings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--open i --since należą do listy</source>
        <translation>--open and --since belong to the list</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>settings przyjmuje tylko --silent-passes i --stale-minutes</source>
        <translation>settings takes only --silent-passes and --stale-minutes</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ack przyjmuje jeden numer alarmu</source>
        <translation>ack takes one alarm ID</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>oczekiwano niczego, ack, settings albo mail, a nie </source>
        <translation>expected nothing, ack, settings or mail, not </translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Błąd bazy danych</source>
        <translation>Database error</translation>
    </message>
</context>
<context>
    <name>AlarmsMailCommand</name>
    <message>
        <location filename="../src/cli/cmd_alarmsmail.cpp" line="+62"/>
        <source>(brak)</source>
        <extracomment>Shown for a mail setting that has no value</extracomment>
        <translation>(none)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Serwer: %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Szyfrowanie: %1</source>
        <translation>Encryption: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nadawca: %1</source>
        <translation>Sender: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Odbiorcy: %1</source>
        <translation>Recipients: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <source>Logowanie: %1</source>
        <translation>Login: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(hasło nie zapisane)</source>
        <translation>(no password stored)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>(hasło zapisane)</source>
        <translation>(password stored)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plik urzędu certyfikacji: %1</source>
        <translation>Certificate authority file: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>(systemowe)</source>
        <translation>(the system&apos;s)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wysyłanie alarmów e-mailem nie jest ustawione (serwer, nadawca, odbiorcy)</source>
        <translation>Alarm e-mail is not set up (server, sender, recipients)</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>nieoczekiwany argument </source>
        <translation>unexpected argument </translation>
    </message>
    <message>
        <location line="+13"/>
        <source>--tls musi być starttls, tls albo none</source>
        <translation>--tls must be starttls, tls or none</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--server musi być HOST albo HOST:PORT z portem %1-%2</source>
        <translation>--server must be HOST or HOST:PORT with a port %1-%2</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>--password-file wymaga loginu (--user NAZWA)</source>
        <translation>--password-file needs a login (--user NAME)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>plik z hasłem musi być zwykłym plikiem: </source>
        <translation>the password file must be a regular file: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nie można odczytać pliku: %1</source>
        <translation>Cannot read the file: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>plik z hasłem jest dłuższy niż %1 bajtów: </source>
        <translation>the password file is longer than %1 bytes: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>pierwszy wiersz pliku z hasłem jest pusty</source>
        <translation>the first line of the password file is empty</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>nie ma pliku certyfikatu: </source>
        <translation>no such certificate file: </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Zapisano ustawienia poczty alarmów</source>
        <translation>Alarm e-mail settings stored</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Wiadomość próbna nie została wysłana: %1</source>
        <translation>The test message was not sent: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Wiadomość próbna wysłana do: %1</source>
        <translation>Test message sent to: %1</translation>
    </message>
</context>
<context>
    <name>AlarmsPage</name>
    <message>
        <location filename="../src/ui/alarmspage.cpp" line="+57"/>
        <source>Pokaż:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Otwarte</source>
        <extracomment>Filter of the alarm list: only the alarms that are still open</extracomment>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wszystkie</source>
        <translation>All</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pokaż alarmy</source>
        <translation>Show alarms</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Potwierdź</source>
        <translation>Acknowledge</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Zapisz, że zaznaczone alarmy zostały zauważone</source>
        <translation>Record that the selected alarms have been seen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ustawienia alarmów…</source>
        <translation>Alarm settings…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alarmy e-mailem, milczące rejestratory i kanały bez nowych wartości</source>
        <translation>Alarm e-mail, silent loggers and channels without new values</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Alarmy</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Zgłoszony</source>
        <translation>Raised</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Rejestrator</source>
        <translation>Logger</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Kanał</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rodzaj</source>
        <extracomment>Column: the kind of alarm (limit, no new value, failed download)</extracomment>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Opis</source>
        <translation>Description</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ustąpił</source>
        <extracomment>Column: when the alarm cleared</extracomment>
        <translation>Cleared</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Potwierdzony</source>
        <translation>Acknowledged</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Odczyt alarmów</source>
        <translation>Reading the alarms</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>trwa</source>
        <extracomment>Shown instead of the end time of an alarm that has not cleared yet</extracomment>
        <translation>ongoing</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Brak otwartych alarmów.</source>
        <translation>No open alarms.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Brak alarmów.</source>
        <translation>No alarms.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Limity alarmowe kanałów ustawia się w kolumnach limitów okna edycji urządzenia (menu „Urządzenia” → „Edytuj dane”) albo poleceniem kelvara-cli device limits; e-mail i pozostałe ustawienia: przycisk „Ustawienia alarmów…”.</source>
        <translation>The channels&apos; alarm limits are set in the limit columns of the device edit dialog (menu “Devices” → “Edit data”) or with the command kelvara-cli device limits; e-mail and the other settings: the button “Alarm settings…”.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Potwierdzenie alarmu</source>
        <translation>Acknowledging an alarm</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>AnswerLabel</name>
    <message>
        <location filename="../src/ui/answerlabel.cpp" line="+12"/>
        <source>Wynik</source>
        <extracomment>Screen-reader name of the line that shows the outcome of a check</extracomment>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>AuditCommand</name>
    <message>
        <location filename="../src/cli/cmd_audit.cpp" line="+149"/>
        <source>--head należy do verify</source>
        <translation>--head belongs to verify</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--since, --until, --device, --action i --csv należą do listy</source>
        <translation>--since, --until, --device, --action and --csv belong to the list</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--from i --to należą do history</source>
        <translation>--from and --to belong to history</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>nieoczekiwany argument </source>
        <translation>unexpected argument </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--device przyjmuje numer urządzenia</source>
        <translation>--device takes a device number</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>history przyjmuje jeden kanał (jego rowid)</source>
        <translation>history takes one channel (its rowid)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--from i --to podaje się razem</source>
        <translation>--from and --to go together</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>oczekiwano niczego, history albo verify, a nie </source>
        <translation>expected nothing, history or verify, not </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--head przyjmuje skrót wpisu: od %1 do 64 cyfr szesnastkowych</source>
        <translation>--head takes an entry&apos;s hash: %1 to 64 hexadecimal digits</translation>
    </message>
    <message>
        <location line="-9"/>
        <location line="+19"/>
        <source>Błąd bazy danych</source>
        <translation>Database error</translation>
    </message>
</context>
<context>
    <name>AuditVerification</name>
    <message>
        <location filename="../src/core/audit/auditverification.cpp" line="+24"/>
        <source>%1 (urządzenie %2, kanał nr %3)</source>
        <translation>%1 (logger %2, channel no. %3)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>przed nim brakuje wpisu %1</source>
        <translation>entry %1 before it is missing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nie wskazuje skrótu wpisu %1</source>
        <translation>it does not point at the hash of entry %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>jego skrót nie odpowiada jego treści</source>
        <translation>its hash does not match its contents</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wpis %1 dziennika zmian się nie zgadza: %2</source>
        <translation>Audit trail entry %1 does not agree: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>W dzienniku zmian nie ma wpisu o skrócie %1: dziennik przepisano albo pochodzi on z innej bazy danych</source>
        <translation>The audit trail has no entry with the hash %1: the trail was rewritten, or it comes from another database</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Wartości kanału %1 nie zgadzają się z tym, co zapisał program: zmieniono je poza nim</source>
        <translation>The values of channel %1 do not agree with what the program stored: they were changed outside it</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Dziennik zmian jest zgodny: wpisów %1, ostatni skrót %2</source>
        <translation>Audit trail agrees: %1 entries, last hash %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(brak)</source>
        <translation>(none)</translation>
    </message>
</context>
<context>
    <name>ChannelGrid</name>
    <message>
        <location filename="../src/ui/channelgriddelegate.cpp" line="+110"/>
        <source>Kliknij i edytuj nazwę kanału lub jednostkę </source>
        <translation>Click and edit the channel name or unit </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Lp</source>
        <extracomment>Column: ordinal number</extracomment>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Nazwa kanału</source>
        <translation>Channel name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jednostka</source>
        <translation>Unit</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Kolor</source>
        <translation>Colour</translation>
    </message>
</context>
<context>
    <name>ChannelLimitsColumns</name>
    <message>
        <location filename="../src/ui/channellimitscolumns.cpp" line="+39"/>
        <source>Limit dolny</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Limit górny</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zwłoka [min]</source>
        <translation>Delay [min]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alarm dopiero po tylu minutach poza limitem</source>
        <translation>An alarm only after this many minutes outside a limit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Puste: bez limitu</source>
        <translation>Empty: no limit</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Odczyt limitów alarmowych</source>
        <translation>Reading the alarm limits</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Kanał %1: %2</source>
        <translation>Channel %1: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>limit musi być liczbą</source>
        <translation>a limit must be a number</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>zwłoka musi być liczbą całkowitą minut</source>
        <translation>the delay must be a whole number of minutes</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Zapis limitów alarmowych</source>
        <translation>Saving the alarm limits</translation>
    </message>
</context>
<context>
    <name>ChannelOverviewModel</name>
    <message>
        <location filename="../src/ui/channeloverviewmodel.cpp" line="+62"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kanał</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nazwa urządzenia</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nazwa kanału</source>
        <translation>Channel name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Typ urządzenia</source>
        <translation>Device type</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jednostka</source>
        <translation>Unit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pomiarów</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pierwszy pomiar</source>
        <translation>First measurement</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ostatni pomiar</source>
        <translation>Last measurement</translation>
    </message>
</context>
<context>
    <name>ChannelTableModel</name>
    <message>
        <location filename="../src/ui/channeltablemodel.cpp" line="+54"/>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wartość</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>ChartExport</name>
    <message>
        <location filename="../src/core/report/chartexport.cpp" line="+44"/>
        <source>Błąd zapisu pliku</source>
        <translation>Error writing file</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Czas rozpoczęcia pomiarów:</source>
        <translation>Start of measurements:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Czas zakończenia pomiarów:</source>
        <translation>End of measurements:</translation>
    </message>
</context>
<context>
    <name>ChartSettings</name>
    <message>
        <location filename="../src/core/report/chartsettings.cpp" line="+64"/>
        <source>Błędna wartość progu dolnego</source>
        <translation>Invalid lower threshold value</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Błędna wartość progu górnego</source>
        <translation>Invalid upper threshold value</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Błędna wartość zakresu dolnego</source>
        <translation>Invalid lower range value</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Błędna wartość zakresu górnego</source>
        <translation>Invalid upper range value</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Zakres górny musi byc wyższy od dolnego</source>
        <translation>The upper bound must be higher than the lower one</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Błędna wartość offsetu</source>
        <translation>Invalid margin value</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Offset musi być liczbą z zakresu 0-100</source>
        <translation>The margin must be a number from 0 to 100</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Próg dolny nie może być wyższy od progu górnego</source>
        <translation>The lower threshold cannot be above the upper threshold</translation>
    </message>
</context>
<context>
    <name>ChartView</name>
    <message>
        <location filename="../src/ui/chartview.cpp" line="+19"/>
        <source>Zoom: wciśnij LPM i zaznacz obszar z lewej do prawej</source>
        <translation>Zoom: press LMB and mark an area from left to right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scroll: wciśnij PPM i przesuń</source>
        <translation>Scroll: press RMB and drag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Anuluj Zoom i Scroll: podwójny klik LPM, klawisz ESC</source>
        <translation>Cancel zoom and scroll: double click LMB, ESC key</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>LPM = lewy klawisz myszy</source>
        <translation>LMB = left mouse button</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PPM = prawy klawisz myszy</source>
        <translation>RMB = right mouse button</translation>
    </message>
</context>
<context>
    <name>CheckReport</name>
    <message>
        <location filename="../src/core/logfile/checkreport.cpp" line="+32"/>
        <source>Błąd zapisu pliku</source>
        <translation>Error writing file</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Raport sprawdzenia pliku</source>
        <translation>File check report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wygenerowano</source>
        <translation>Generated</translation>
    </message>
</context>
<context>
    <name>CliReason</name>
    <message>
        <location filename="../src/cli/clireason.h" line="+32"/>
        <source>--reason nie może być pusty</source>
        <translation>--reason must not be empty</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>podaj powód: --reason TEKST (powód jest wymagany, dopóki ustawienie AuditReasonRequired jest włączone)</source>
        <translation>give the reason: --reason TEXT (a reason is required while the setting AuditReasonRequired is on)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/cli/clidatabase.h" line="+29"/>
        <source>Brak pliku bazy danych</source>
        <translation>Database file missing</translation>
    </message>
    <message>
        <location filename="../src/core/app/commandline.cpp" line="+270"/>
        <source>Pomoc: &quot;%1 --help&quot;.</source>
        <extracomment>%1 is the program and its command, &quot;kelvara-cli import&quot;</extracomment>
        <translation>Try &quot;%1 --help&quot;.</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>nieoczekiwany argument %1</source>
        <translation>unexpected argument %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nie podano polecenia</source>
        <translation>no command given</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--lang przyjmuje pl lub en</source>
        <translation>--lang takes pl or en</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--data-dir wymaga folderu</source>
        <translation>--data-dir needs a folder</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>nieznane polecenie %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>--%1 nie jest liczbą</source>
        <translation>--%1 is not a number</translation>
    </message>
</context>
<context>
    <name>CommandLineTexts</name>
    <message>
        <location filename="../src/cli/clilanoptions.h" line="+37"/>
        <source>%1 przyjmuje numer portu od %2 do 65535</source>
        <extracomment>%1 is the option (--port), %2 the lowest port it takes</extracomment>
        <translation>%1 takes a port number from %2 to 65535</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>--reply-timeout przyjmuje milisekundy, od 10 do 3600000</source>
        <translation>--reply-timeout takes milliseconds, from 10 to 3600000</translation>
    </message>
</context>
<context>
    <name>ConnectionBox</name>
    <message>
        <location filename="../src/ui/connectionbox.cpp" line="+25"/>
        <source>&amp;Zapisz</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wybierz konfigurację połączenia z urządzeniem</source>
        <translation>Choose the device connection configuration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wybierz konfigurację</source>
        <translation>Choose a configuration</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Podaj IP urządzenia</source>
        <translation>Enter the device IP</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Podaj Port UDP</source>
        <translation>Enter the UDP port</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Zapisz &amp;jako</source>
        <translation>Save &amp;as</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>U&amp;suń</source>
        <translation>De&amp;lete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Usuń wybraną konfigurację</source>
        <translation>Delete the chosen configuration</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Konfiguracja</source>
        <translation>Configuratio&amp;n</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Konfiguracja</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Adres IP / nazwa NETBIOS</source>
        <translation>IP a&amp;ddress / NETBIOS name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adres IP / nazwa NETBIOS</source>
        <translation>IP address / NETBIOS name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Po&amp;rt</source>
        <translation>Po&amp;rt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Adres oraz port nie mogą być puste.</source>
        <translation>The address and the port must not be empty.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Nazwa konfiguracji</source>
        <translation>Configuration name</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Podaj nazwę</source>
        <translation>&amp;Enter a name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nazwa nie może być pusta.</source>
        <translation>The name must not be empty.</translation>
    </message>
</context>
<context>
    <name>CopyCheckLog</name>
    <message>
        <location filename="../src/core/lan/copychecklog.cpp" line="+11"/>
        <source>Wygenerowano</source>
        <translation>Generated</translation>
    </message>
</context>
<context>
    <name>CsvOptionsBox</name>
    <message>
        <location filename="../src/ui/csvoptionsbox.cpp" line="+10"/>
        <source>Opcje eksportu CSV</source>
        <translation>CSV export options</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Pola rozdzielone znakiem Tab</source>
        <translation>Fields separated by Tab</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Separator pola</source>
        <translation>Field delimiter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Separator tekstu</source>
        <translation>Text delimiter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Symbol dziesiętny</source>
        <translation>Decimal separator</translation>
    </message>
</context>
<context>
    <name>CsvWriter</name>
    <message>
        <location filename="../src/core/report/csvwriter.cpp" line="+112"/>
        <source>Błąd zapisu pliku</source>
        <translation>Error writing file</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <location filename="../src/core/db/database.cpp" line="+33"/>
        <source>Błąd sqlite</source>
        <translation>SQLite error</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+98"/>
        <location line="+5"/>
        <source>Brak bazy</source>
        <translation>No database</translation>
    </message>
    <message>
        <location line="-102"/>
        <source>jest folderem, a nie plikiem bazy danych</source>
        <translation>is a folder, not a database file</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Baza danych %1 jest niepełną kopią bazy %2: kopiowanie nie zostało ukończone, więc brak w niej części danych. Skopiuj ją od nowa poleceniem: kelvara-cli db copy --from %2 --to %1 --restart (opróżnia tę niepełną kopię), albo usuń tę bazę danych.</source>
        <translation>The database %1 is an incomplete copy of the database %2: the copy was not finished, so part of the data is missing. Copy it again with: kelvara-cli db copy --from %2 --to %1 --restart (empties this incomplete copy), or delete this database.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Baza danych na serwerze %1 pochodzi z nowszej wersji programu (schemat %2); ta wersja obsługuje schemat %3.</source>
        <translation>The database on server %1 comes from a newer version of the program (schema %2); this version supports schema %3.</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+3"/>
        <location line="+66"/>
        <location line="+73"/>
        <source>otwarcie bazy danych</source>
        <translation>opening the database</translation>
    </message>
    <message>
        <location line="-128"/>
        <location line="+59"/>
        <source>Brak pliku bazy danych</source>
        <translation>Database file missing</translation>
    </message>
    <message>
        <location line="-58"/>
        <source>Nie można utworzyć nowego pliku:</source>
        <translation>A new file could not be created:</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>folder nie istnieje</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+75"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-68"/>
        <source>Został utworzony nowy pusty plik.</source>
        <translation>A new empty file has been created.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Nie można połączyć się z serwerem bazy danych %1: %2</source>
        <translation>Cannot connect to the database server %1: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Serwer wymaga hasła. Zapisz je w pliku ~/.pgpass (wiersz host:port:baza:użytkownik:hasło, prawa 0600) albo wpisz je w oknie „Wczytaj bazę” i sprawdź przyciskiem „Testuj połączenie”.</source>
        <translation>The server asks for a password. Store it in the file ~/.pgpass (a line host:port:database:user:password, permissions 0600), or type it in the window “Open database” and try it with “Test connection”.</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Baza danych nie jest otwarta: nie udało się jej otworzyć. Wybierz bazę danych (Wczytaj bazę, w wierszu poleceń --db) albo usuń przyczynę podaną przy otwieraniu.</source>
        <translation>No database is open: it could not be opened. Choose a database (Open database; on the command line --db) or remove the cause given when it was opened.</translation>
    </message>
</context>
<context>
    <name>DatabaseCopy</name>
    <message>
        <location filename="../src/core/db/databasecopy.cpp" line="+288"/>
        <source>Nazwa kolumny %1.%2, której kopia nie umie zapisać</source>
        <translation>The column name %1.%2 cannot be written by the copy</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>Źródło i cel kopii to ta sama baza danych</source>
        <translation>The source and the target of the copy are the same database</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Brak pliku bazy danych</source>
        <translation>Database file missing</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Źródło zawiera tabelę %1, której ta wersja programu nie zna; kopia by jej nie przeniosła</source>
        <translation>The source contains the table %1, which this version of the program does not know; the copy would leave it behind</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>W bazie docelowej nie powstała tabela %1</source>
        <translation>The table %1 was not created in the target database</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Baza docelowa nie jest pusta: %1</source>
        <translation>The target database is not empty: %1</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Baza docelowa nie ma kolumny %1.%2</source>
        <translation>The target database has no column %1.%2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Kopia niezgodna ze źródłem: tabela %1, wierszy w źródle: %2, w kopii: %3</source>
        <translation>The copy differs from the source: the table %1, rows in the source: %2, in the copy: %3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Kopia niezgodna ze źródłem: inne wartości w tabeli %1</source>
        <translation>The copy differs from the source: other values in the table %1</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>kopiowanie bazy danych</source>
        <translation>copying the database</translation>
    </message>
</context>
<context>
    <name>DatabaseError</name>
    <message>
        <location filename="../src/core/db/databaseerror.cpp" line="+35"/>
        <source>Baza danych jest zajęta przez inny program; operacja „%1” nie doczekała się dostępu i została przerwana.</source>
        <translation>The database is busy with another program; the operation &quot;%1&quot; could not get access in time and gave up.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+6"/>
        <source>Błąd bazy danych podczas operacji „%1”: %2</source>
        <translation>Database error during &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Baza danych jest uszkodzona. Sprawdź ją poleceniem: kelvara-cli db check</source>
        <translation>The database is damaged. Check it with: kelvara-cli db check</translation>
    </message>
</context>
<context>
    <name>DatabaseFileCommands</name>
    <message>
        <location filename="../src/ui/databasefilecommands.cpp" line="+57"/>
        <source>Baza danych (*.sqlite *.db)</source>
        <translation>Database (*.sqlite *.db)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wszystkie pliki (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Baza danych</source>
        <translation>Database</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Wczytaj bazę danych</source>
        <translation>Open database</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Otwórz bazę z pliku</source>
        <translation>Open a database from a file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wykonaj kopię zapasową</source>
        <translation>Make a backup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kompaktuj bazę danych</source>
        <translation>Compact the database</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Wczytaj bazę</source>
        <translation>Open database</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kopia zapasowa</source>
        <translation>Backup</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wykonaj kopię zapasową bazy danych</source>
        <translation>Back up the database</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kompaktuj bazę</source>
        <translation>Compact database</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+9"/>
        <location line="+56"/>
        <location line="+11"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-68"/>
        <source>Błąd zmiany pliku bazy danych</source>
        <translation>Error changing the database file</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Wpisz nazwę pliku kopii zapasowej</source>
        <translation>Enter the backup file name</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Archiwum pg_dump bazy na serwerze (*.dump)</source>
        <translation>pg_dump archive of the server database (*.dump)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Został wybrany aktualny plik bazy danych. Wpisz inną nazwę.</source>
        <translation>The current database file was chosen. Enter another name.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Potwierdź nadpisanie pliku</source>
        <translation>Confirm overwriting the file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wybrany plik istnieje</source>
        <translation>The chosen file exists</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Czy chcesz go nadpisać?</source>
        <translation>Do you want to overwrite it?</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Błąd kopii zapasowej</source>
        <translation>Backup error</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Błąd sqlite</source>
        <translation>SQLite error</translation>
    </message>
</context>
<context>
    <name>DatabaseFileOps</name>
    <message>
        <location filename="../src/core/db/databasefileops.cpp" line="+82"/>
        <source>Kopię bazy danych na serwerze wykonuje program pg_dump, którego nie znaleziono; zainstaluj pakiet postgresql-client albo poproś administratora serwera o kopię.</source>
        <translation>A backup of a server database is made by pg_dump, which was not found; install the postgresql-client package or ask the server&apos;s administrator for a backup.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>pg_dump nie wykonał kopii</source>
        <translation>pg_dump did not make the backup</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Nie można zamknąć kopii bazy danych</source>
        <translation>Cannot close the database copy</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Baza danych nie została skompaktowana: %1</source>
        <translation>The database was not compacted: %1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Urządzenie ID=%1: liczba wierszy kanałów (%2) nie odpowiada numerom kanałów %3..%4</source>
        <translation>Device ID=%1: the number of channel rows (%2) does not match channel numbers %3..%4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Urządzenie ID=%1 nie ma kanałów</source>
        <translation>Device ID=%1 has no channels</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Kanały bez urządzenia: %1</source>
        <translation>Channels without a device: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Pomiary bez kanału: %1</source>
        <translation>Measurements without a channel: %1</translation>
    </message>
</context>
<context>
    <name>DatabaseLocationDialog</name>
    <message>
        <location filename="../src/ui/databaselocationdialog.cpp" line="+35"/>
        <source>Wczytaj bazę danych</source>
        <translation>Open database</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Plik SQLite</source>
        <translation>SQLite &amp;file</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ś&amp;cieżka</source>
        <translation>&amp;Path</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Wybierz plik bazy danych</source>
        <translation>Choose the database file</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Serwer PostgreSQL</source>
        <translation>PostgreSQL &amp;server</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Adr&amp;es serwera</source>
        <translation>Server &amp;address</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Po&amp;rt</source>
        <translation>Po&amp;rt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Nazwa bazy</source>
        <translation>&amp;Database name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Użytkownik</source>
        <translation>&amp;User</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Hasło</source>
        <translation>Pass&amp;word</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hasło wpisane tutaj jest pamiętane tylko do zamknięcia programu i nigdzie nie jest zapisywane. Hasło na stałe należy zapisać w pliku ~/.pgpass.</source>
        <translation>A password typed here is kept only until the program closes and is never saved. A password meant to last belongs in the file ~/.pgpass.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>bez szyfrowania</source>
        <translation>no encryption</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>szyfrowanie, gdy serwer je oferuje</source>
        <translation>encrypted when the server offers it</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>zawsze szyfrowane</source>
        <translation>always encrypted</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>szyfrowane, certyfikat serwera sprawdzony</source>
        <translation>encrypted, server certificate checked</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>szyfrowane, certyfikat i nazwa serwera sprawdzone</source>
        <translation>encrypted, server certificate and name checked</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tr&amp;yb TLS (sslmode)</source>
        <translation>T&amp;LS mode (sslmode)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Testuj połączenie</source>
        <translation>&amp;Test connection</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Wpisz ścieżkę pliku bazy danych.</source>
        <translation>Enter the path of the database file.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wpisz adres serwera.</source>
        <translation>Enter the server address.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Adres serwera jest nieprawidłowy.</source>
        <translation>The server address is not valid.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wpisz nazwę bazy danych.</source>
        <translation>Enter the database name.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Otwórz bazę danych</source>
        <translation>Open database</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Łączenie z serwerem…</source>
        <translation>Connecting to the server…</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Serwer odpowiada.</source>
        <translation>The server answers.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Brak połączenia z serwerem: %1</source>
        <translation>No connection to the server: %1</translation>
    </message>
</context>
<context>
    <name>DatabasePage</name>
    <message>
        <location filename="../src/ui/databasepage.cpp" line="+21"/>
        <source>Odśwież</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Kanały z pomiarami</source>
        <translation>Channels with measurements</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Błąd sqlite</source>
        <translation>SQLite error</translation>
    </message>
</context>
<context>
    <name>DateTimeField</name>
    <message>
        <location filename="../src/ui/datetimefield.cpp" line="+25"/>
        <location line="+2"/>
        <source>Wybierz datę z kalendarza</source>
        <translation>Choose the date from a calendar</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1: wybierz datę z kalendarza</source>
        <translation>%1: choose the date from a calendar</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Błędna data i godzina: %1; wpisz ją jako rrrr-MM-dd GG:mm:ss</source>
        <translation>Invalid date and time: %1; type it as yyyy-MM-dd HH:mm:ss</translation>
    </message>
</context>
<context>
    <name>DbCommand</name>
    <message>
        <location filename="../src/cli/cmd_db.cpp" line="+71"/>
        <source>oczekiwano backup PLIK, compact, check albo copy</source>
        <translation>expected backup FILE, compact, check or copy</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>copy wymaga --from i --to</source>
        <translation>copy needs --from and --to</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Błąd kopiowania bazy danych</source>
        <translation>Database copy error</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Skopiowano i sprawdzono. Urządzenia: %1, kanały: %2, pomiary: %3</source>
        <translation>Copied and verified. Devices: %1, channels: %2, measurements: %3</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Pozostałe tabele (wiersze): %1</source>
        <translation>Other tables (rows): %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Błąd kopii zapasowej</source>
        <translation>Backup error</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Błąd sqlite</source>
        <translation>SQLite error</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <location filename="../src/ui/desktopnotifier.cpp" line="+21"/>
        <source>Alarm: %1</source>
        <translation>Alarm: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Koniec alarmu: %1</source>
        <translation>Alarm ended: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Powiadomienia na pulpicie niedostępne: brak magistrali sesji D-Bus</source>
        <translation>Desktop notifications unavailable: no D-Bus session bus</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Powiadomienia na pulpicie niedostępne:</source>
        <translation>Desktop notifications unavailable:</translation>
    </message>
</context>
<context>
    <name>DeviceCommand</name>
    <message>
        <location filename="../src/cli/cmd_device.cpp" line="+50"/>
        <location line="+21"/>
        <source>Błąd usuwania</source>
        <translation>Deletion error</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Usunięto urządzeń: %1, kanałów: %2, pomiarów: %3</source>
        <translation>Deleted devices: %1, channels: %2, measurements: %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+22"/>
        <source>Zakończone alarmy: %1</source>
        <translation>Alarms ended: %1</translation>
    </message>
    <message>
        <location line="-16"/>
        <location line="+39"/>
        <location line="+45"/>
        <source>Brak urządzenia o numerze ID = %1</source>
        <translation>No device with ID = %1</translation>
    </message>
    <message>
        <location line="-74"/>
        <source>Usunięto urządzenie ID=%1: kanałów %2, pomiarów %3</source>
        <translation>Deleted device ID=%1: %2 channels, %3 measurements</translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+42"/>
        <source>Brak kanału %1 urządzenia o numerze ID = %2</source>
        <translation>Device ID = %2 has no channel %1</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+57"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-54"/>
        <source>Zapisano dane urządzenia ID=%1</source>
        <translation>Device ID=%1 saved</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Zapisano limity kanału %1 urządzenia ID=%2</source>
        <translation>Limits of channel %1 of device ID=%2 saved</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>--name, --channel, --channel-name, --unit i --color należą do edit</source>
        <translation>--name, --channel, --channel-name, --unit and --color belong to edit</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--lower, --upper i --delay należą do limits</source>
        <translation>--lower, --upper and --delay belong to limits</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--reason należy do edit, delete i limits z --lower, --upper albo --delay</source>
        <translation>--reason belongs to edit, delete and limits with --lower, --upper or --delay</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>list nie przyjmuje numerów urządzeń</source>
        <translation>list takes no device IDs</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>edit przyjmuje jeden numer urządzenia</source>
        <translation>edit takes one device ID</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--channel N wymaga --channel-name, --unit albo --color</source>
        <translation>--channel N goes with --channel-name, --unit or --color</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>edit wymaga --name albo --channel N z tym, co zmienić</source>
        <translation>edit needs --name or --channel N with what to change</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--channel przyjmuje miejsce kanału, od 1</source>
        <translation>--channel takes a channel&apos;s place, 1 or more</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--color przyjmuje $BBGGRR albo liczbę od 0 do 16777215</source>
        <translation>--color takes $BBGGRR or a number from 0 to 16777215</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>limits przyjmuje numer urządzenia i miejsce kanału (1 = pierwszy)</source>
        <translation>limits takes a device ID and a channel&apos;s place (1 = first)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--lower przyjmuje liczbę albo none</source>
        <translation>--lower takes a number or none</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--upper przyjmuje liczbę albo none</source>
        <translation>--upper takes a number or none</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--delay przyjmuje minuty od 0 do 10080 (tydzień)</source>
        <translation>--delay takes minutes from 0 to 10080 (a week)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>delete przyjmuje numery urządzeń albo --all</source>
        <translation>delete takes device IDs or --all</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>to nie jest numer urządzenia: </source>
        <translation>not a device ID: </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>oczekiwano list, edit, limits albo delete</source>
        <translation>expected list, edit, limits or delete</translation>
    </message>
</context>
<context>
    <name>DeviceCommands</name>
    <message>
        <location filename="../src/ui/devicecommands.cpp" line="+50"/>
        <source>Urządzenia</source>
        <translation>Devices</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Edytuj dane urządzenia</source>
        <translation>Edit device data</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Usuń wybrane urządzenie</source>
        <translation>Delete selected device</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Usuń wszystkie</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Usuń pomiary</source>
        <translation>Delete measurements</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Usuń pomiary dla wybranych kanałów i zakresu czasu</source>
        <translation>Delete the measurements of the selected channels and time range</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Usunąć urządzenie</source>
        <translation>Delete device</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+51"/>
        <location line="+69"/>
        <source>Brak bazy</source>
        <translation>No database</translation>
    </message>
    <message>
        <location line="-111"/>
        <location line="+46"/>
        <location line="+69"/>
        <source>Błąd usuwania</source>
        <translation>Deletion error</translation>
    </message>
    <message>
        <location line="-103"/>
        <source>Zaznacz urządzenie do usunięcia</source>
        <translation>Tick a device to delete</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>UWAGA: nie można usuwać pojedynczych kanałów</source>
        <translation>NOTE: single channels cannot be deleted</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Usunąć wszystkie urządzenia?</source>
        <translation>Delete all devices?</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Wybierz punkty do raportu</source>
        <translation>Choose the points for the report</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Czy usunąć wszystkie dane pomiarowe dla wybranych kanałów?</source>
        <translation>Delete all measurement data of the selected channels?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Czy usunąć dane pomiarowe</source>
        <translation>Delete the measurement data</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>dla wybranych kanałów</source>
        <translation>of the selected channels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>oraz dla zakresu czasu</source>
        <translation>and of the time range</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>od</source>
        <extracomment>Start of the range of measurements to delete: &quot;from [date]&quot;</extracomment>
        <translation>from</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>do</source>
        <extracomment>End of the range of measurements to delete: &quot;to [date]&quot;</extracomment>
        <translation>to</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Potwierdź usunięcie danych pomiarowych dla wybranych kanałów</source>
        <translation>Confirm deleting the measurement data of the selected channels</translation>
    </message>
</context>
<context>
    <name>DeviceDeletion</name>
    <message>
        <location filename="../src/core/admin/devicedeletion.cpp" line="+99"/>
        <location line="+57"/>
        <source>usunięto urządzenie</source>
        <translation>device deleted</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>usunięto pomiary</source>
        <translation>measurements deleted</translation>
    </message>
</context>
<context>
    <name>DeviceEdit</name>
    <message>
        <location filename="../src/core/admin/deviceedit.cpp" line="+78"/>
        <source>Brak urządzenia o numerze ID = %1</source>
        <translation>No device with ID = %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Brak kanału %1 urządzenia o numerze ID = %2</source>
        <translation>Device ID = %2 has no channel %1</translation>
    </message>
</context>
<context>
    <name>DeviceTree</name>
    <message>
        <location filename="../src/ui/devicetree.cpp" line="+31"/>
        <source>Edytuj dane</source>
        <translation>Edit data</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Usuń urządzenie</source>
        <translation>Delete device</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Usuń wszystkie urządzenia</source>
        <translation>Delete all devices</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dodaj do pobierania cyklicznego</source>
        <translation>Add to scheduled download</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Lista urządzeń</source>
        <translation>Device list</translation>
    </message>
    <message>
        <location line="+108"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>DeviceTypes</name>
    <message>
        <location filename="../src/core/logfile/devicetypes.cpp" line="+68"/>
        <source>Nie można odczytać pliku %1</source>
        <translation>Cannot read the file %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Błąd w pliku konfiguracyjnym: %1</source>
        <translation>Error in the configuration file: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Nieprawidłowa liczba kanałów typu %1 w pliku %2</source>
        <translation>Invalid channel count of type %1 in the file %2</translation>
    </message>
</context>
<context>
    <name>DialogPasswordPrompt</name>
    <message>
        <location filename="../src/ui/lanprompts.cpp" line="+21"/>
        <location line="+22"/>
        <source>Hasło</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>&amp;Podaj 4 cyfrowe hasło urządzenia</source>
        <translation>&amp;Enter the device&apos;s 4-digit password</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>(Domyślne hasło 8075, hasło można wyłączyć w urządzeniu)</source>
        <translation>(The default password is 8075; the password can be switched off in the device)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Błędne hasło</source>
        <translation>Wrong password</translation>
    </message>
</context>
<context>
    <name>DownloadImportStep</name>
    <message>
        <location filename="../src/core/lan/downloadimportstep.cpp" line="+41"/>
        <source>Brak bazy</source>
        <translation>No database</translation>
    </message>
</context>
<context>
    <name>DownloadSplitter</name>
    <message>
        <location filename="../src/core/lan/downloadsplitter.cpp" line="+54"/>
        <source>Błąd zapisu pliku</source>
        <translation>Error writing file</translation>
    </message>
</context>
<context>
    <name>FileIdentity</name>
    <message>
        <location filename="../src/core/logfile/fileidentity.cpp" line="+23"/>
        <source>Brak rekordu identyfikacyjnego urządzenia (ID)</source>
        <translation>No identification record of the device (ID)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rekordy identyfikacyjne dwóch urządzeń w pliku: ID = %1 i ID = %2 (wiersz %3)</source>
        <translation>Identification records of two devices in the file: ID = %1 and ID = %2 (line %3)</translation>
    </message>
</context>
<context>
    <name>FileOpener</name>
    <message>
        <location filename="../src/ui/fileopener.cpp" line="+38"/>
        <location line="+7"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Nie znaleziono pliku</source>
        <translation>File not found</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Nie można otworzyć pliku</source>
        <translation>The file cannot be opened</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Brak programu, który wyświetla pliki tego rodzaju. Zainstaluj go albo otwórz plik samodzielnie z jego folderu.</source>
        <translation>No program that shows files of this kind is installed. Install one, or open the file yourself from its folder.</translation>
    </message>
</context>
<context>
    <name>FirstStepsHint</name>
    <message>
        <location filename="../src/ui/firststepshint.cpp" line="+10"/>
        <source>Baza pomiarów nie zawiera jeszcze żadnego urządzenia.</source>
        <translation>The measurement database holds no logger yet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1. Wczytaj pliki pomiarowe przyciskiem „%1” albo pobierz je z rejestratora w sieci przyciskiem „%2”.</source>
        <translation>1. Load measurement files with “%1”, or download them from a logger on the network with “%2”.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2. Zaznacz w drzewie urządzeń kanały, które mają się znaleźć w raporcie.</source>
        <translation>2. Tick the channels for the report in the device tree.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3. Utwórz raport przyciskiem „%1”.</source>
        <translation>3. Make the report with “%1”.</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <location filename="../src/core/logfile/fileverifier.cpp" line="+28"/>
        <source>Wiersz</source>
        <extracomment>A line of the measurement file, as in &quot;Line 12: wrong checksum&quot;</extracomment>
        <translation>Line</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Nieprawidłowy format</source>
        <translation>Incorrect format</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Zdarzenie nr</source>
        <translation>Event no.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Niepoprawna suma kontrolna</source>
        <translation>Incorrect checksum</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Znaleziono błędy:</source>
        <translation>Errors found:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wierszy o błędnym formacie</source>
        <translation>Lines with a wrong format</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wierszy z niepoprawną sumą kontrolną</source>
        <translation>Lines with an incorrect checksum</translation>
    </message>
    <message>
        <location filename="../src/core/logfile/importresult.cpp" line="+30"/>
        <source>błędny format</source>
        <translation>wrong format</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>więcej wartości niż kanałów</source>
        <translation>more values than channels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>suma kontrolna</source>
        <translation>checksum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nieciągłość numeracji</source>
        <translation>numbering gap</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>po wcześniejszym błędzie</source>
        <translation>after an earlier error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>partia niezapisana</source>
        <translation>batch not stored</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>po błędzie zapisu</source>
        <translation>after the write error</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Nie zapisano %n rekordów</source>
        <translation>
            <numerusform>%n record not stored</numerusform>
            <numerusform>%n records not stored</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>nowe</source>
        <extracomment>the values an import stored for channels and times the database had no value for</extracomment>
        <translation>new</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>bez zmian</source>
        <extracomment>the values an import found stored already, the same</extracomment>
        <translation>unchanged</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>zmienione</source>
        <extracomment>the values an import stored in place of another value stored before</extracomment>
        <translation>changed</translation>
    </message>
    <message>
        <location filename="../src/core/logfile/registrationdefaults.cpp" line="+79"/>
        <source>Błąd modułu tłumaczeń</source>
        <translation>Error in the translation module</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Brak pliku tłumaczeń</source>
        <translation>Translation file missing</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kanał</source>
        <translation>Channel</translation>
    </message>
</context>
<context>
    <name>ImportCommand</name>
    <message>
        <location filename="../src/cli/cliimport.cpp" line="+34"/>
        <source>Urządzenie %1 o numerze ID = %2 nie jest zarejestrowane; użyj --register, aby je zarejestrować.</source>
        <translation>Device %1 with ID = %2 is not registered; use --register to register it.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Rejestracja urządzenia %1 o numerze ID = %2</source>
        <translation>Registering logger %1 with ID = %2</translation>
    </message>
    <message>
        <location filename="../src/cli/cmd_import.cpp" line="+52"/>
        <source>nie podano pliku</source>
        <translation>no file given</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Błąd tworzenia raportu importu</source>
        <translation>Error creating the import report</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Zapisano %1 wartości; nie zapisano %2 rekordów; nie wszystkie pliki zaimportowano w całości</source>
        <translation>%1 values stored; %2 records not stored; not every file was imported whole</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>nieoczekiwany argument </source>
        <translation>unexpected argument </translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Plik poprawny</source>
        <translation>File is correct</translation>
    </message>
</context>
<context>
    <name>ImportCommands</name>
    <message>
        <location filename="../src/ui/importcommands.cpp" line="+80"/>
        <source>UWAGA</source>
        <translation>WARNING</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Niezgodna liczba kanałów</source>
        <translation>Channel count mismatch</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kontynuuj</source>
        <translation>Continue</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Importuj plik</source>
        <translation>Import file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pliki danych (*.csv)</source>
        <translation>Data files (*.csv)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wszystkie pliki (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <location line="+75"/>
        <location line="+13"/>
        <location line="+30"/>
        <location line="+7"/>
        <location line="+6"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Szczegóły w pliku crc_raport.txt</source>
        <translation>Details in the file crc_raport.txt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sukces</source>
        <translation>Success</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Plik poprawny</source>
        <translation>File is correct</translation>
    </message>
</context>
<context>
    <name>ImportJob</name>
    <message>
        <location filename="../src/core/logfile/importjob.cpp" line="+62"/>
        <source>import pliku %1</source>
        <translation>importing the file %1</translation>
    </message>
</context>
<context>
    <name>ImportProgressPanel</name>
    <message>
        <location filename="../src/ui/importprogresspanel.cpp" line="+23"/>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Plik</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>Importer</name>
    <message numerus="yes">
        <location filename="../src/core/logfile/recordimport.cpp" line="+41"/>
        <location line="+15"/>
        <source>%n rekordów</source>
        <extracomment>A count of records, as in &quot;Imported 300 records&quot;</extracomment>
        <translation>
            <numerusform>%n record</numerusform>
            <numerusform>%n records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="-12"/>
        <location line="+14"/>
        <source>%n wartości</source>
        <extracomment>A count of values, as in &quot;300 records (600 values)&quot;</extracomment>
        <translation>
            <numerusform>%n value</numerusform>
            <numerusform>%n values</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+20"/>
        <source>... i %n kolejnych</source>
        <translation>
            <numerusform>... and %n more</numerusform>
            <numerusform>... and %n more</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/core/logfile/importer.cpp" line="+29"/>
        <source>Anulowano</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Przerwano import</source>
        <translation>Import stopped</translation>
    </message>
    <message>
        <location filename="../src/core/logfile/importnarration.cpp" line="+53"/>
        <source>UWAGA! W pliku znaleziono komunikat o niskim poziomie napięcia baterii.</source>
        <translation>WARNING! The file contains a low battery voltage message.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Proszę sprawdzić poziom napięcia baterii w rejestratorze.</source>
        <translation>Please check the battery voltage of the logger.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>W przypadku napięcia mniejszego niż 3,3V baterię należy wymienić, dalsza praca grozi utratą danych.</source>
        <translation>If the voltage is below 3.3 V, replace the battery; further operation risks losing data.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Proszę sprawdzić poziom napięcia baterii w rejestratorze - jeśli jest mniejsze niż 3,3V baterię należy wymienić, dalsza praca grozi utratą danych.</source>
        <translation>Please check the battery voltage of the logger - if it is below 3.3 V, replace the battery; further operation risks losing data.</translation>
    </message>
    <message>
        <location filename="../src/core/logfile/importer.cpp" line="+27"/>
        <source>Nie ma takiego pliku</source>
        <translation>No such file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>To nie jest zwykły plik</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <location filename="../src/core/logfile/loggeridentification.cpp" line="+20"/>
        <source>Szukanie numeru identyfikacyjnego urządzenia</source>
        <translation>Searching for the device&apos;s identification number</translation>
    </message>
    <message>
        <location filename="../src/core/logfile/importer.cpp" line="+27"/>
        <location filename="../src/core/logfile/recordimport.cpp" line="+42"/>
        <source>Błąd szukania ID</source>
        <translation>Error while searching for the ID</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Błędny format pliku</source>
        <translation>Wrong file format</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Plik %1: urządzenie o numerze ID = %2 nie jest zarejestrowane w bazie danych. Zaimportuj ten plik ręcznie (Wczytaj pliki), aby je zarejestrować; plik pozostaje w archiwum.</source>
        <translation>File %1: the device with ID = %2 is not registered in the database. Import this file by hand (Load files) to register it; the file stays in the archive.</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Niezgodna liczba kanałów pomiedzy importowanym plikiem</source>
        <translation>The number of channels differs between the imported file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a urządzeniem zapisanym w bazie danych dla numeru ID = </source>
        <translation>and the device stored in the database for ID = </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ilość kanałów w pliku</source>
        <translation>Number of channels in the file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ilośc kanałów urządzenia</source>
        <translation>Number of channels of the device</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Zmień numer ID w urządzeniu z którego importujesz dane.</source>
        <translation>Change the ID in the device you are importing data from.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plik zostanie pominięty przy imporcie.</source>
        <translation>The file will be skipped.</translation>
    </message>
    <message>
        <location filename="../src/core/logfile/registrationwriter.cpp" line="+25"/>
        <source>Błąd rejestracji urządzenia</source>
        <translation>Logger registration error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>rejestracja urządzenia ID = %1</source>
        <translation>registering the device ID = %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Błąd dodania kanału</source>
        <translation>Error adding channel</translation>
    </message>
    <message>
        <location filename="../src/core/logfile/recordimport.cpp" line="-6"/>
        <source>Import pomiarów do bazy</source>
        <translation>Importing measurements into the database</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Wiersz</source>
        <extracomment>A line of the measurement file, as in &quot;Line 12: wrong checksum&quot;</extracomment>
        <translation>Line</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zdarzenie nr</source>
        <translation>Event no.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>zapis pomiarów do bazy, partia %1</source>
        <translation>writing measurements to the database, batch %1</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>(wiersz dłuższy niż %1 bajtów)</source>
        <translation>(line longer than %1 bytes)</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+15"/>
        <source>więcej wartości niż kanałów urządzenia</source>
        <translation>more values than the logger has channels</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>format</source>
        <translation>format</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Nieprawidłowy format</source>
        <translation>Incorrect format</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Nieprawidłowa kolejność rekordów</source>
        <translation>Incorrect record order</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Niepoprawna suma kontrolna</source>
        <translation>Incorrect checksum</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>bledy - </source>
        <translation>errors - </translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Czas taki sam jak we wcześniejszym rekordzie; jego wartości zastąpiono</source>
        <translation>Same time as an earlier record; its values were replaced</translation>
    </message>
    <message>
        <location line="-120"/>
        <location line="+140"/>
        <location line="+68"/>
        <source>Błąd wstawiania do bazy</source>
        <translation>Error inserting into the database</translation>
    </message>
    <message>
        <location line="-54"/>
        <source>Wiersze o błędnym formacie: %1</source>
        <translation>Lines with a wrong format: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Rekordy pominięte z powodu błędów: %1</source>
        <translation>Records skipped because of errors: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Szczegóły w pliku</source>
        <translation>Details in the file</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Znaleziono</source>
        <translation>Found</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+78"/>
        <source>Wierszy z niepoprawną sumą kontrolną</source>
        <translation>Lines with an incorrect checksum</translation>
    </message>
    <message>
        <location line="-77"/>
        <location line="+79"/>
        <source>Ilość nieciągłości numeracji</source>
        <translation>Numbering gaps</translation>
    </message>
    <message>
        <location line="-78"/>
        <location line="+3"/>
        <source>Import anulowany</source>
        <translation>Import cancelled</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Import anulowany po błędach, zapisano %1 wartości</source>
        <translation>Import cancelled after errors, %1 values stored</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Błąd zapisu do bazy, zapisano %1 wartości</source>
        <translation>Database write error, %1 values stored</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Import przerwany, zapisano %1 wartości z %2 rekordów (%3); reszty pliku nie wczytano</source>
        <translation>Import stopped, %1 values of %2 records stored (%3); the rest of the file was not read</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+7"/>
        <location line="+11"/>
        <source>Importowano</source>
        <translation>Imported</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Rekordy z czasem wcześniejszego rekordu (zastąpiły jego wartości): %1</source>
        <translation>Records with the time of an earlier record (they replaced its values): %1</translation>
    </message>
</context>
<context>
    <name>LanCommand</name>
    <message>
        <location filename="../src/cli/cmd_lan.cpp" line="+47"/>
        <source>Urządzenie wymaga hasła: podaj je opcją --password</source>
        <translation>The device requires a password: give it with --password</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Błędne hasło</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <location line="+101"/>
        <source>Ilość plików</source>
        <translation>Number of files</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Całkowity rozmiar plików</source>
        <translation>Total size of files</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Błąd zmiany priorytetu</source>
        <translation>Priority change error</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>oczekiwano jednej czynności: list, copy albo names</source>
        <translation>expected one action: list, copy or names</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Podaj IP urządzenia</source>
        <translation>Enter the device IP</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--db i --register wymagają --import</source>
        <translation>--db and --register go with --import</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--files nie wskazuje żadnego pliku</source>
        <translation>--files names no file</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--deadline przyjmuje milisekundy</source>
        <translation>--deadline takes milliseconds</translation>
    </message>
</context>
<context>
    <name>LanCopyPanel</name>
    <message>
        <location filename="../src/ui/lancopypanel.cpp" line="+33"/>
        <source>Zatrzymaj</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+61"/>
        <location line="+29"/>
        <source>Operacja</source>
        <translation>Operation</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>Kopiowanie</source>
        <translation>Copying</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Import do bazy</source>
        <translation>Import into the database</translation>
    </message>
</context>
<context>
    <name>LanFileModel</name>
    <message>
        <location filename="../src/ui/lanfilemodel.cpp" line="+48"/>
        <source>Nazwa pliku</source>
        <translation>File name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rozmiar</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Kopia</source>
        <extracomment>Column: whether the file was copied from the logger</extracomment>
        <translation>Copy</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Import</source>
        <extracomment>Column: whether the copied file was imported into the database</extracomment>
        <translation>Import</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Błędów</source>
        <extracomment>Column: the number of faulty records in the file</extracomment>
        <translation>Errors</translation>
    </message>
</context>
<context>
    <name>LanFileView</name>
    <message>
        <location filename="../src/ui/lanfileview.cpp" line="+35"/>
        <source>Zaznacz wszystkie pliki</source>
        <translation>Tick all files</translation>
    </message>
</context>
<context>
    <name>MeasurementFileReader</name>
    <message>
        <location filename="../src/core/logfile/measurementfilereader.cpp" line="+21"/>
        <source>Nie ma takiego pliku</source>
        <translation>No such file</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+16"/>
        <source>To nie jest zwykły plik</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Nie można odczytać pliku</source>
        <translation>Cannot read file</translation>
    </message>
</context>
<context>
    <name>MeasurementsCommand</name>
    <message>
        <location filename="../src/cli/cmd_measurements.cpp" line="+59"/>
        <source>oczekiwano delete</source>
        <translation>expected delete</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>brak --channels</source>
        <translation>--channels is required</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>nieoczekiwany argument </source>
        <translation>unexpected argument </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--channels przyjmuje ticked, all albo ROWID,...</source>
        <translation>--channels takes ticked, all or ROWID,...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--channels nie wskazuje żadnego kanału</source>
        <translation>--channels names no channel</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+10"/>
        <source>Błąd usuwania</source>
        <translation>Deletion error</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Wybierz punkty do raportu</source>
        <translation>Choose the points for the report</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Usunięto pomiarów: %1</source>
        <translation>Measurements deleted: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Zakończone alarmy: %1</source>
        <translation>Alarms ended: %1</translation>
    </message>
</context>
<context>
    <name>NamesFileDialog</name>
    <message>
        <location filename="../src/ui/namesfiledialog.cpp" line="+27"/>
        <source>Plik nazw kanałów</source>
        <translation>Channel names file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wszystkie pliki (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <location filename="../src/core/app/outputfile.cpp" line="+45"/>
        <source>Plik wyjściowy jest folderem</source>
        <translation>The output file is a folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Plik wyjściowy nie jest zwykłym plikiem (urządzenie, potok lub gniazdo); nic nie zapisano</source>
        <translation>The output file is not a regular file (a device, pipe or socket); nothing was written</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Nie podano pliku wyjściowego</source>
        <translation>No output file given</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Plik wyjściowy jest plikiem wejściowym polecenia; nic nie zapisano</source>
        <translation>The output file is an input file of the command; nothing was written</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Plik wyjściowy jest plikiem bazy danych; nic nie zapisano</source>
        <translation>The output file is the database file; nothing was written</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+17"/>
        <location line="+33"/>
        <source>Błąd zapisu pliku</source>
        <translation>Error writing file</translation>
    </message>
</context>
<context>
    <name>PdfReport</name>
    <message>
        <location filename="../src/core/report/pdfreport.cpp" line="+29"/>
        <source>Wielkość mierzona</source>
        <translation>Measured quantity</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Punkt pomiarowy</source>
        <translation>Measuring point</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Alarmy w okresie raportu</source>
        <translation>Alarms in the report&apos;s period</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Brak alarmów w okresie raportu</source>
        <translation>No alarms in the report&apos;s period</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>trwa</source>
        <extracomment>Shown instead of the end time of an alarm that has not cleared yet</extracomment>
        <translation>ongoing</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>potwierdził: %1, %2</source>
        <translation>acknowledged by %1, %2</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Błąd zapisu pliku</source>
        <translation>Error writing file</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Raport</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>PgConnection</name>
    <message>
        <location filename="../src/core/db/pgconnection.cpp" line="+299"/>
        <source>ustawienie parametrów sesji</source>
        <translation>setting up the session</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Serwer bazy danych nie odpowiada: po %1 s oczekiwania na %2 połączenie zostało zamknięte.</source>
        <translation>The database server does not answer: after waiting %1 s for %2 the connection was closed.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>przyjęcie polecenia „%1”</source>
        <translation>the server to take “%1”</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>odpowiedź na „%1”</source>
        <translation>the answer to “%1”</translation>
    </message>
</context>
<context>
    <name>RawStatement</name>
    <message>
        <location filename="../src/core/report/rawstatement.cpp" line="+11"/>
        <source>odczyt pomiarów z bazy danych</source>
        <translation>reading measurements from the database</translation>
    </message>
</context>
<context>
    <name>ReasonDialog</name>
    <message>
        <location filename="../src/ui/reasondialog.cpp" line="+25"/>
        <source>Błędny pomiar</source>
        <translation>Faulty measurement</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Test czujnika</source>
        <translation>Sensor test</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Czujnik przeniesiony</source>
        <translation>Sensor moved</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Koniec badania</source>
        <translation>End of the study</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dane testowe</source>
        <translation>Test data</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Powód zmiany</source>
        <translation>Reason for the change</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Powód (wymagany, zapisywany w dzienniku zmian):</source>
        <translation>&amp;Reason (required, kept in the audit trail):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Powód (zapisywany w dzienniku zmian):</source>
        <translation>&amp;Reason (kept in the audit trail):</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Powód</source>
        <translation>Reason</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <location filename="../src/core/report/rangeoptions.cpp" line="+62"/>
        <source>%1 przyjmuje datę i czas &quot;%2&quot;, nie: %3</source>
        <extracomment>%1 is an option (--from), %2 the forms it takes (not translated), %3 what was given</extracomment>
        <translation>%1 takes a date and time &quot;%2&quot;, not: %3</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>wybierz jeden zakres: --all, --from i --to albo --last N jednostka</source>
        <translation>choose one range: --all, --from with --to, or --last N unit</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>--from i --to podaje się razem</source>
        <translation>--from and --to go together</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>--last przyjmuje liczbę całkowitą N, a po niej jednostkę: minutes, hours, days lub months</source>
        <translation>--last takes a whole number N followed by a unit: minutes, hours, days or months</translation>
    </message>
    <message>
        <location filename="../src/core/report/statisticstext.cpp" line="+51"/>
        <source>Ilość pomiarów</source>
        <translation>Number of measurements</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Maksimum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Średnia</source>
        <translation>Average</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Suma</source>
        <translation>Sum</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>dolny</source>
        <extracomment>The lower threshold in &quot;Thresholds: lower 2 °C, upper 8 °C&quot;.</extracomment>
        <translation>lower</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>górny</source>
        <extracomment>The upper threshold in &quot;Thresholds: lower 2 °C, upper 8 °C&quot;.</extracomment>
        <translation>upper</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Progi</source>
        <extracomment>The limits the excursion figures of a report were counted against. Line of the statistics: the alarm thresholds of the channel</extracomment>
        <translation>Thresholds</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Czas powyżej progu górnego</source>
        <translation>Time above the upper threshold</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Czas poniżej progu dolnego</source>
        <translation>Time below the lower threshold</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Liczba przekroczeń</source>
        <translation>Number of excursions</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+3"/>
        <source>Najdłuższe przekroczenie</source>
        <translation>Longest excursion</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>brak</source>
        <translation>none</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>powyżej</source>
        <extracomment>The longest excursion lay above the upper threshold</extracomment>
        <translation>above</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>poniżej</source>
        <extracomment>The longest excursion lay below the lower threshold</extracomment>
        <translation>below</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Średnia temperatura kinetyczna (MKT)</source>
        <translation>Mean kinetic temperature (MKT)</translation>
    </message>
</context>
<context>
    <name>ReportChart</name>
    <message>
        <location filename="../src/core/report/reportchart.cpp" line="+43"/>
        <source>Czas</source>
        <extracomment>Title of the chart&apos;s time axis</extracomment>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+538"/>
        <source>Początek</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Koniec</source>
        <extracomment>The last time shown on the chart: &quot;End: [date]&quot;</extracomment>
        <translation>End</translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message>
        <location filename="../src/cli/cmd_report.cpp" line="+148"/>
        <source>--%1 przyjmuje liczbę: </source>
        <translation>--%1 takes a number: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--excursions, --lower i --upper wymagają --stats</source>
        <translation>--excursions, --lower and --upper go with --stats</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--lower i --upper wymagają --excursions</source>
        <translation>--lower and --upper go with --excursions</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--alarms wymaga --pdf</source>
        <translation>--alarms goes with --pdf</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--size przyjmuje SZERxWYS, każde od 100 do 10000 pikseli: </source>
        <translation>--size takes WxH, each from 100 to 10000 pixels: </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>nieoczekiwany argument </source>
        <translation>unexpected argument </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>--group przyjmuje none, avg, min albo max</source>
        <translation>--group takes none, avg, min or max</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--per przyjmuje day, hour albo minute</source>
        <translation>--per takes day, hour or minute</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--precision przyjmuje od 0 do 3</source>
        <translation>--precision takes 0 to 3</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>--channels przyjmuje ticked, all albo ROWID,...: </source>
        <translation>--channels takes ticked, all or ROWID,...: </translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Brak pliku bazy danych</source>
        <translation>Database file missing</translation>
    </message>
</context>
<context>
    <name>ReportJob</name>
    <message>
        <location filename="../src/core/report/reportjob.cpp" line="+135"/>
        <source>Wybierz punkty do raportu</source>
        <translation>Choose the points for the report</translation>
    </message>
</context>
<context>
    <name>ReportOptionsBox</name>
    <message>
        <location filename="../src/ui/reportoptionsbox.cpp" line="+8"/>
        <source>Raporty</source>
        <translation>Reports</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Otwórz plik raportu po eksporcie</source>
        <translation>Open the report file after export</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Generuj tabelę zbiorczą dla raportu </source>
        <translation>Generate a summary table for the report </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dołącz alarmy okresu do raportu PDF</source>
        <translation>Add the period&apos;s alarms to the PDF report</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tabele domyślnie sortuj od najnowszych</source>
        <translation>Sort tables newest first by default</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Przy raportach do nazwy kanału dodaj nazwę urządzenia</source>
        <translation>Add the device name to channel names in reports</translation>
    </message>
</context>
<context>
    <name>ReportOutputs</name>
    <message>
        <location filename="../src/ui/reportoutputs.cpp" line="+57"/>
        <source>Nazwa pliku CSV</source>
        <translation>CSV file name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plik CSV (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wszystkie pliki (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+74"/>
        <source>Drukuj wykres</source>
        <translation>Print chart</translation>
    </message>
    <message>
        <location line="-71"/>
        <source>Drukuj tabelę</source>
        <translation>Print table</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drukuj wybraną tabelę</source>
        <translation>Print the selected table</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Eksportuj do CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+158"/>
        <source>Eksport do PNG</source>
        <translation>Export to PNG</translation>
    </message>
    <message>
        <location line="-155"/>
        <location line="+62"/>
        <location line="+105"/>
        <source>Eksportuj do WMF</source>
        <translation>Export to WMF</translation>
    </message>
    <message>
        <location line="-164"/>
        <location line="+60"/>
        <location line="+134"/>
        <source>Eksportuj raport do PDF</source>
        <translation>Export report to PDF</translation>
    </message>
    <message>
        <location line="-192"/>
        <source>Cały raport w jednym pliku PDF: nagłówek, wykres, statystyki i tabele</source>
        <translation>The whole report in one PDF file: header, chart, statistics and tables</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Raport</source>
        <translation>Report</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Pokaż wykres w osobnym oknie</source>
        <translation>Show the chart in a separate window</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Eksportuj do PNG</source>
        <translation>Export to PNG</translation>
    </message>
    <message>
        <location line="+35"/>
        <location line="+34"/>
        <source>Nie można rozpocząć wydruku</source>
        <translation>Printing could not be started</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>Wybierz zakładkę z tabelą do wydruku</source>
        <translation>Choose the tab with the table to print</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Plik graficzny PNG (*.png)</source>
        <translation>PNG image file (*.png)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Plik graficzny WMF (*.wmf)</source>
        <translation>WMF image file (*.wmf)</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Plik PDF (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Odczyt alarmów</source>
        <translation>Reading the alarms</translation>
    </message>
</context>
<context>
    <name>ReportPage</name>
    <message>
        <location filename="../src/ui/reportpage.cpp" line="+67"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Wykonaj</source>
        <translation>Run</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Raporty</source>
        <translation>Reports</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+22"/>
        <source>Ustawienia raportu</source>
        <translation>Report settings</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Pokaż lub ukryj ustawienia raportu</source>
        <translation>Show or hide the report settings</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Brak pomiarów dla wybranego okresu</source>
        <translation>No measurements for the chosen period</translation>
    </message>
    <message>
        <location line="+79"/>
        <location line="+3"/>
        <source>Wykres</source>
        <translation>Chart</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Wybierz kanał</source>
        <translation>Choose channel</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Statystyki</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ilość pomiarów:</source>
        <translation>Number of measurements:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Minimum:</source>
        <translation>Minimum:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Maksimum:</source>
        <translation>Maximum:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Średnia:</source>
        <translation>Average:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Suma:</source>
        <translation>Sum:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Tabela pomiarów kanału</source>
        <translation>Table of the channel&apos;s measurements</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Tabele</source>
        <translation>Tables</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+11"/>
        <source>Tabela zbiorcza</source>
        <translation>Summary table</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Wybierz punkty do raportu</source>
        <translation>Choose the points for the report</translation>
    </message>
</context>
<context>
    <name>ReportPrinter</name>
    <message>
        <location filename="../src/core/report/reportprinter.cpp" line="+179"/>
        <source>Wydrukowano</source>
        <translation>Printed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Strona</source>
        <extracomment>Page number at the foot of a printed page: &quot;Page 2&quot;</extracomment>
        <translation>Page</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Punkt pomiarowy</source>
        <translation>Measuring point</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+62"/>
        <source>Wielkość mierzona</source>
        <translation>Measured quantity</translation>
    </message>
    <message>
        <location line="+110"/>
        <source>Raport</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>ReportRun</name>
    <message>
        <location filename="../src/core/report/reportrun.cpp" line="+93"/>
        <source>odczyt pomiarów z bazy danych</source>
        <translation>reading measurements from the database</translation>
    </message>
</context>
<context>
    <name>ReportSettings</name>
    <message>
        <location filename="../src/core/report/reportsettings.cpp" line="+18"/>
        <source>Data początku zakresu czasu poźniejsza od daty końca</source>
        <translation>The start of the time range is later than its end</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Liczba jednostek zakresu czasu musi być od %1 do %2</source>
        <translation>The number of units of the time range must be from %1 to %2</translation>
    </message>
</context>
<context>
    <name>ReportSettingsPanel</name>
    <message>
        <location filename="../src/ui/reportsettingspanel.cpp" line="+67"/>
        <source>Zakres czasu</source>
        <translation>Time range</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>wszystkie pomiary</source>
        <translation>all measurements</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>zakres od</source>
        <translation>range from</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ostatnich</source>
        <translation>last</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>minut</source>
        <extracomment>Unit of &quot;the last N ...&quot;, as in &quot;the last 30 minutes&quot;</extracomment>
        <translation>minutes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>godzin</source>
        <extracomment>Unit of &quot;the last N ...&quot;, as in &quot;the last 12 hours&quot;</extracomment>
        <translation>hours</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>dni</source>
        <extracomment>Unit of &quot;the last N ...&quot;, as in &quot;the last 7 days&quot;</extracomment>
        <translation>days</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>miesięcy</source>
        <translation>months</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Początek zakresu</source>
        <translation>Start of the range</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Koniec zakresu</source>
        <translation>End of the range</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Liczba ostatnich okresów</source>
        <translation>Number of recent periods</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jednostka okresu</source>
        <translation>Unit of the period</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+268"/>
        <source>do</source>
        <extracomment>End of a period: &quot;to [date]&quot;</extracomment>
        <translation>to</translation>
    </message>
    <message>
        <location line="-233"/>
        <source>Grupowanie pomiarów</source>
        <translation>Grouping of measurements</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>brak grupowania</source>
        <translation>no grouping</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>wartości średnich</source>
        <translation>average values</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>wartości minimalnych</source>
        <translation>minimum values</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>wartości maksymalnych</source>
        <translation>maximum values</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>doba</source>
        <extracomment>Aggregation period: one value per day</extracomment>
        <translation>day</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>godzina</source>
        <extracomment>Aggregation period: one value per hour</extracomment>
        <translation>hour</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>minuta</source>
        <extracomment>Aggregation period: one value per minute</extracomment>
        <translation>minute</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Rodzaj</source>
        <extracomment>How the values are aggregated (average, minimum, maximum)</extracomment>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Zakres</source>
        <extracomment>The period over which values are aggregated (day, hour, minute)</extracomment>
        <translation>Period</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+7"/>
        <source>Precyzja obliczenia średniej</source>
        <translation>Precision of the average</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Rodzaj grupowania</source>
        <translation>Kind of grouping</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zakres grupowania</source>
        <translation>Grouping period</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Info</source>
        <extracomment>Box of facts printed under the chart (statistics, cursor, legend)</extracomment>
        <translation>Info</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+2"/>
        <source>Jednostka</source>
        <translation>Unit</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pokaż punkty</source>
        <translation>Show points</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pokaż wartości co</source>
        <translation>Show values every</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Co ile punktów pokazać wartość</source>
        <translation>Show a value every this many points</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kursor</source>
        <extracomment>Show the values under the mouse pointer on the chart</extracomment>
        <translation>Cursor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Progi</source>
        <extracomment>The alarm thresholds drawn on the chart</extracomment>
        <translation>Thresholds</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Dolny</source>
        <extracomment>The lower threshold line</extracomment>
        <translation>Lower</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pokaż alarm dolny na wykresie</source>
        <translation>Show the lower alarm on the chart</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Górny</source>
        <extracomment>The upper threshold line</extracomment>
        <translation>Upper</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pokaż alarm górny na wykresie</source>
        <translation>Show the upper alarm on the chart</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kolor progu dolnego</source>
        <translation>Colour of the lower threshold</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kolor progu górnego</source>
        <translation>Colour of the upper threshold</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Próg dolny</source>
        <translation>Lower threshold</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Próg górny</source>
        <translation>Upper threshold</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Zaznacz przekroczenia</source>
        <translation>Mark excursions</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Zacieniuj na wykresie części serii poza pokazanymi progami</source>
        <translation>Shade the parts of the series beyond the shown thresholds on the chart</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Energia aktywacji do średniej temperatury kinetycznej (MKT), kJ/mol</source>
        <translation>Activation energy for the mean kinetic temperature (MKT), kJ/mol</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Energia aktywacji MKT [kJ/mol]</source>
        <translation>MKT activation energy [kJ/mol]</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Zakres osi pionowej</source>
        <translation>Vertical axis range</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>automatycznie</source>
        <translation>automatic</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>zakres</source>
        <extracomment>Choice of the chart&apos;s vertical axis: a range typed in by the user</extracomment>
        <translation>range</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>od</source>
        <extracomment>Start of the report&apos;s period: &quot;from [date]&quot;</extracomment>
        <translation>from</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dolna granica osi</source>
        <translation>Lower bound of the axis</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Górna granica osi</source>
        <translation>Upper bound of the axis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>margines [%]</source>
        <translation>margin [%]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Margines osi [%]</source>
        <translation>Axis margin [%]</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Temperatura [°C]</source>
        <translation>Temperature [°C]</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wilgotność [%RH]</source>
        <translation>Humidity [%RH]</translation>
    </message>
    <message>
        <location line="+145"/>
        <source>Błędna wartość offsetu</source>
        <translation>Invalid margin value</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Offset musi być liczbą z zakresu 0-100</source>
        <translation>The margin must be a number from 0 to 100</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Błędna wartość zakresu dolnego</source>
        <translation>Invalid lower range value</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Błędna wartość zakresu górnego</source>
        <translation>Invalid upper range value</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Zakres górny musi byc wyższy od dolnego</source>
        <translation>The upper bound must be higher than the lower one</translation>
    </message>
</context>
<context>
    <name>RestrictionCommands</name>
    <message>
        <location filename="../src/ui/restrictioncommands.cpp" line="+35"/>
        <source>Ograniczenia dostępu</source>
        <translation>Access restrictions</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+85"/>
        <source>Odblokuj zmiany</source>
        <translation>Unlock changes</translation>
    </message>
    <message>
        <location line="-81"/>
        <location line="+36"/>
        <location line="+56"/>
        <source>Zmień hasło</source>
        <translation>Change password</translation>
    </message>
    <message>
        <location line="-56"/>
        <source>Ustaw hasło</source>
        <translation>Set password</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Zablokuj zmiany</source>
        <translation>Lock changes</translation>
    </message>
</context>
<context>
    <name>ScheduleCommand</name>
    <message>
        <location filename="../src/cli/cmd_schedule.cpp" line="+62"/>
        <source>nieoczekiwany argument </source>
        <translation>unexpected argument </translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Folder danych %1 jest już używany przez %2; oba programy zapisują w nim ustawienia i harmonogram.</source>
        <translation>The data folder %1 is in use by %2 already; both programs write their settings and the schedule there.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Dodaj zadania pobierania w oknie </source>
        <translation>Add download tasks in the window </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pobierz przez LAN</source>
        <translation>Download over LAN</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Zaznacz w harmonogramie zadania do pobierania</source>
        <translation>Tick the tasks to download in the schedule</translation>
    </message>
</context>
<context>
    <name>ScheduleTable</name>
    <message>
        <location filename="../src/core/lan/scheduletable.cpp" line="+114"/>
        <source>1 minuta</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>10 minut</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>30 minut</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 godzina</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2 godziny</source>
        <translation>2 hours</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>10 godzin</source>
        <translation>10 hours</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 dzień</source>
        <extracomment>Interval of a scheduled download: every day</extracomment>
        <translation>1 day</translation>
    </message>
</context>
<context>
    <name>ScheduleWarning</name>
    <message>
        <location filename="../src/ui/schedulewarning.cpp" line="+14"/>
        <source>Ostrzeżenie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Przy pobieraniu cyklicznym czyszczona jest pamięć urządzenia. Kontynuować?</source>
        <translation>Scheduled download clears the device memory. Continue?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Tak</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Nie</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nie pytaj ponownie</source>
        <translation>Do not ask again</translation>
    </message>
</context>
<context>
    <name>SecondStart</name>
    <message>
        <location filename="../src/ui/secondstart.cpp" line="+14"/>
        <source>Folder danych %1 jest już używany przez %2. Dwa programy na jednym folderze zapisują nawzajem swoje ustawienia, harmonogram i połączenia.

Uruchomić mimo to?</source>
        <translation>The data folder %1 is in use by %2 already. Two programs on one data folder write over each other&apos;s settings, schedule and connections.

Start all the same?</translation>
    </message>
</context>
<context>
    <name>SettingsBinding</name>
    <message>
        <location filename="../src/ui/settingsbinding.cpp" line="+18"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Błąd zapisu pliku INI</source>
        <translation>Error writing the INI file</translation>
    </message>
</context>
<context>
    <name>SmtpSession</name>
    <message>
        <location filename="../src/core/alarms/smtpsession.cpp" line="+133"/>
        <source>Nie można wysłać e-maila: %1</source>
        <translation>Cannot send e-mail: %1</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>serwer nie odpowiedział w ciągu %1 s</source>
        <translation>the server did not answer within %1 s</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Nie można wysłać e-maila przez %1:%2: %3</source>
        <translation>Cannot send e-mail through %1:%2: %3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Kelvara: wiadomość próbna</source>
        <translation>Kelvara: test message</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wiadomość próbna alarmów Kelvara z komputera %1. Alarmy przyjdą na ten adres.</source>
        <translation>A test message of Kelvara&apos;s alarms from the computer %1. Alarms will come to this address.</translation>
    </message>
</context>
<context>
    <name>SummaryTable</name>
    <message>
        <location filename="../src/core/report/summarytable.cpp" line="+125"/>
        <source>Wybierz punkty do raportu</source>
        <translation>Choose the points for the report</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Nie można utworzyć tabeli zbiorczej</source>
        <translation>The summary table cannot be built</translation>
    </message>
</context>
<context>
    <name>TTranslation</name>
    <message>
        <location filename="../src/core/logfile/ttranslation.cpp" line="+21"/>
        <source>Brak pliku tłumaczeń</source>
        <translation>Translation file missing</translation>
    </message>
</context>
<context>
    <name>TemplatesPage</name>
    <message>
        <location filename="../src/ui/templatespage.cpp" line="+27"/>
        <location line="+69"/>
        <source>Nagłówek</source>
        <translation>Header</translation>
    </message>
    <message>
        <location line="-69"/>
        <source>Pokaż nagłówek</source>
        <translation>Show header</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+68"/>
        <source>Stopka</source>
        <extracomment>The footer template printed at the foot of reports</extracomment>
        <translation>Footer</translation>
    </message>
    <message>
        <location line="-68"/>
        <source>Pokaż stopkę</source>
        <translation>Show footer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Treść nagłówka</source>
        <translation>Header text</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Treść stopki</source>
        <translation>Footer text</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Szablon nagłówka</source>
        <translation>Header template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Szablon stopki</source>
        <translation>Footer template</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Potwierdź usunięcie szablonu</source>
        <translation>Confirm template deletion</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Usunąć szablon</source>
        <translation>Delete template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Tak</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Nie</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Wybierz szablon</source>
        <translation>Choose a template</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zapisz jako</source>
        <translation>Save as</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Usuń</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+104"/>
        <location line="+16"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+16"/>
        <source>Nie można zapisać pliku</source>
        <translation>Cannot write the file</translation>
    </message>
</context>
<context>
    <name>TfChart</name>
    <message>
        <location filename="../src/ui/tfchart.cpp" line="+15"/>
        <source>Wykres</source>
        <translation>Chart</translation>
    </message>
</context>
<context>
    <name>TfDeletePoint</name>
    <message>
        <location filename="../src/ui/tfdeletepoint.cpp" line="+11"/>
        <source>Usuwanie</source>
        <translation>Deleting</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Uwaga: zostaną usunięte wszystkie wczytane pomiary</source>
        <translation>Note: all imported measurements will be deleted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TfDownload</name>
    <message>
        <location filename="../src/ui/tfdownload.cpp" line="+37"/>
        <location line="+140"/>
        <source>Pobieranie cykliczne</source>
        <translation>Scheduled download</translation>
    </message>
    <message>
        <location line="-135"/>
        <source>&amp;Zatrzymaj tryb pobierania cyklicznego</source>
        <translation>&amp;Stop the scheduled download mode</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Dziennik pobierania</source>
        <translation>Download log</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Dodaj zadania pobierania w oknie </source>
        <translation>Add download tasks in the window </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Pobierz przez LAN</source>
        <translation>Download over LAN</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Zaznacz w harmonogramie zadania do pobierania</source>
        <translation>Tick the tasks to download in the schedule</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Pokaż harmonogram</source>
        <translation>Show schedule</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Uruchom pobieranie</source>
        <translation>Start download</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Po pobraniu uruchom raport</source>
        <translation>Run the report after the download</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uruchom pobieranie przy starcie</source>
        <translation>Start the download at start-up</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Brak konfiguracji połączenia o nazwie %1. Zapisz ją w oknie &quot;Pobierz przez LAN&quot;.</source>
        <translation>There is no connection configuration named %1. Save it in the window &quot;Download over LAN&quot;.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Dodano do harmonogramu pobierania: %1</source>
        <translation>Added to the download schedule: %1</translation>
    </message>
</context>
<context>
    <name>TfEditPoint</name>
    <message>
        <location filename="../src/ui/tfeditpoint.cpp" line="+47"/>
        <source>Edytuj</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Nazwa urządzenia</source>
        <translation>&amp;Device name</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Kanały urządzenia</source>
        <translation>The device&apos;s channels</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pobierz nazwy kanałów:</source>
        <translation>Get channel names:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>z &amp;pliku</source>
        <extracomment>Button: take the channel names from a names file</extracomment>
        <translation>from &amp;file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nazwy i jednostki kanałów z pliku nazw rejestratora</source>
        <translation>Channel names and units from the logger&apos;s names file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>przez &amp;LAN</source>
        <translation>over &amp;LAN</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nazwy i jednostki kanałów odczytane z rejestratora w sieci</source>
        <translation>Channel names and units read from the logger over the network</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+17"/>
        <location line="+62"/>
        <location line="+21"/>
        <location line="+40"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TfEditTemplate</name>
    <message>
        <location filename="../src/ui/tfedittemplate.cpp" line="+16"/>
        <source>Nazwa szablonu</source>
        <translation>Template name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Nowa nazwa szablonu</source>
        <translation>&amp;New template name</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Podaj nazwę szablonu</source>
        <translation>Enter the template name</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Nazwa szablonu nie może być pusta</source>
        <translation>The template name cannot be empty</translation>
    </message>
</context>
<context>
    <name>TfLAN</name>
    <message>
        <location filename="../src/ui/tflan.cpp" line="+46"/>
        <source>Pobierz przez LAN</source>
        <translation>Download over LAN</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Ostrzeżenie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Wybierz folder archiwum</source>
        <translation>Choose the archive folder</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>&amp;Połącz</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Folder przechowywania plików archiwum</source>
        <translation>Archive file &amp;folder</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Wybierz folder</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Otwórz</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Po kopiowaniu plików &amp;importuj pomiary do bazy</source>
        <translation>&amp;Import the measurements into the database after copying</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Transmisja z potwierdzeniem (wolniejsza, zalecana przy problemach z komunikacją)</source>
        <translation>Acknowledged &amp;transfer (slower, recommended when communication is unreliable)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Pliki w urządzeniu</source>
        <translation>Files on the device</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Wczytaj dane z plików</source>
        <translation>&amp;Read data from files</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Usuń pliki z urządzenia</source>
        <translation>Delete files on the de&amp;vice</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Dodaj do pobierania cyklicznego</source>
        <translation>Add to sc&amp;heduled download</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Aby aktywować dodawanie wczytaj dane z plików</source>
        <translation>Read data from files to enable adding</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Za&amp;mknij</source>
        <translation>Clos&amp;e</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>Ilość plików</source>
        <translation>Number of files</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Całkowity rozmiar plików</source>
        <translation>Total size of files</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Nie został wybrany żaden plik do importu</source>
        <translation>No file was chosen for import</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Niepoprawny folder przechowywania plików archiwum</source>
        <translation>Invalid archive file storage folder</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Błąd zmiany priorytetu</source>
        <translation>Priority change error</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Nie został wybrany żaden plik do usunięcia</source>
        <translation>No file was chosen for deletion</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Plików nieskopiowanych do folderu archiwum: %1. Zostaną utracone. Usunąć je z urządzenia?</source>
        <translation>Files not copied into the archive folder: %1. They will be lost. Delete them on the device?</translation>
    </message>
</context>
<context>
    <name>TfMain</name>
    <message>
        <location filename="../src/ui/tfmain.cpp" line="+108"/>
        <source>Wczytaj pliki</source>
        <translation>Load files</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wczytaj plik z danymi pomiarowymi</source>
        <translation>Load a file with measurement data</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Pobierz przez LAN</source>
        <translation>Download over LAN</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pobierz pliki pomiarowe z rejestratora w sieci</source>
        <translation>Download measurement files from a logger on the network</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Drzewo urządzeń</source>
        <translation>Device tree</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Raporty</source>
        <translation>Reports</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Baza pomiarów</source>
        <translation>Measurement database</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Opcje i narzędzia</source>
        <translation>Options and tools</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nagłówek i stopka</source>
        <translation>Header and footer</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+196"/>
        <source>Alarmy</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <location line="-189"/>
        <location line="+2"/>
        <source>Pomoc</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>&amp;Plik</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Zakończ</source>
        <translation>Quit</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Raport</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Baza danych</source>
        <translation>&amp;Database</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Urządzenia</source>
        <translation>De&amp;vices</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Alarmy</source>
        <translation>&amp;Alarms</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ustawienia alarmów…</source>
        <translation>Alarm settings…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Po&amp;moc</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="+34"/>
        <location line="+4"/>
        <source>Język programu</source>
        <translation>Program language</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Weryfikacja sumy kontrolnej</source>
        <translation>Checksum verification</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Zapisuj log przy weryfikacji</source>
        <translation>Save the log when verifying</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pokazuj log po utworzeniu</source>
        <translation>Show the log after it is created</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weryfikuj CRC przy imporcie</source>
        <translation>Verify CRC when importing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nie importuj błędnych</source>
        <translation>Do not import faulty files</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weryfikuj plik</source>
        <translation>Verify file</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Nagłówek</source>
        <translation>Header</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stopka</source>
        <translation>Footer</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+39"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Alarmy (%1)</source>
        <translation>Alarms (%1)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Błąd zapisu pliku INI</source>
        <translation>Error writing the INI file</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Język zostanie zmieniony po restarcie programu</source>
        <translation>The language will change after the program is restarted</translation>
    </message>
</context>
<context>
    <name>TfNamesFromDevice</name>
    <message>
        <location filename="../src/ui/tfnamesfromdevice.cpp" line="+24"/>
        <source>Pobierz nazwy kanałów</source>
        <translation>Download channel names</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Pobierz nazwy</source>
        <translation>&amp;Get names</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A&amp;nuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Odpowiedź urządzenia jest niepełna: brak nazw wszystkich kanałów</source>
        <translation>The logger&apos;s answer is incomplete: not every channel&apos;s name came</translation>
    </message>
</context>
<context>
    <name>TfNewPoint</name>
    <message>
        <location filename="../src/ui/tfnewpoint.cpp" line="+44"/>
        <source>Znaleziono nowy identyfikator</source>
        <translation>New identifier found</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Pierwszy import danych pomiarowych dla urządzenia: </source>
        <translation>First import of measurement data for the device: </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Nazwa urządzenia</source>
        <translation>&amp;Device name</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Nadaj kanałom własne nazwy i przypisz jednostki lub pozostaw domyślne</source>
        <translation>Give the channels your own names and units, or keep the defaults</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kanały urządzenia</source>
        <translation>The device&apos;s channels</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+7"/>
        <location line="+5"/>
        <location line="+74"/>
        <location line="+5"/>
        <location line="+61"/>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-152"/>
        <source>Brak pliku konfiguracyjnego:</source>
        <translation>Configuration file missing:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Błąd w pliku konfiguracyjnym:</source>
        <translation>Error in the configuration file:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Przeinstaluj program lub sprawdź aktualizacje na </source>
        <translation>Reinstall the program or check for updates at </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>W pliku XML nie znaleziono informacji dla typu urządznia:</source>
        <translation>The XML file has no information for the device type:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sprawdź aktualizacje programu na </source>
        <translation>Check for program updates at </translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Kanał</source>
        <translation>Channel</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Nie udało się zaproponować nazw kanałów: %1</source>
        <translation>The channel names could not be proposed: %1</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Wpisz nazwy nowych punktów pomiarowych.</source>
        <translation>Enter names for the new measuring points.</translation>
    </message>
</context>
<context>
    <name>TfPassCheck</name>
    <message>
        <location filename="../src/ui/tfpasscheck.cpp" line="+18"/>
        <location line="+26"/>
        <source>Hasło</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>&amp;Podaj hasło</source>
        <translation>&amp;Enter the password</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Błąd odczytu hasła</source>
        <translation>Error reading the password</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Błędne hasło</source>
        <translation>Wrong password</translation>
    </message>
</context>
<context>
    <name>TfSecure</name>
    <message>
        <location filename="../src/ui/tfsecure.cpp" line="+16"/>
        <source>Zmień hasło</source>
        <translation>Change password</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Stare hasło</source>
        <translation>O&amp;ld password</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Nowe hasło</source>
        <translation>&amp;New password</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Powtórz nowe hasło</source>
        <translation>&amp;Repeat new password</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Anuluj</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Błędne hasło</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Wpisane hasła nie są identyczne</source>
        <translation>The passwords entered are not the same</translation>
    </message>
</context>
<context>
    <name>TfTimetable</name>
    <message>
        <location filename="../src/ui/tftimetable.cpp" line="+25"/>
        <source>Harmonogram pobierania</source>
        <translation>Download schedule</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Zadania pobierania</source>
        <translation>Download tasks</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Lp.</source>
        <extracomment>Column: ordinal number</extracomment>
        <translation>No.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Nazwa</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Adres IP/ NETBIOS</source>
        <translation>IP address/ NETBIOS</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Pobieraj</source>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Usuń</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>&amp;Interwał pobierania</source>
        <translation>Download &amp;interval</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interwał pobierania</source>
        <translation>Download interval</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Zamknij</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>UserStore</name>
    <message>
        <location filename="../src/core/app/userstore.cpp" line="+61"/>
        <source>Nie można odczytać ustawień użytkownika: %1</source>
        <translation>The user settings cannot be read: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Nie można zapisać ustawień użytkownika: %1</source>
        <translation>The user settings cannot be saved: %1</translation>
    </message>
</context>
<context>
    <name>YesNoQuestion</name>
    <message>
        <location filename="../src/ui/yesnoquestion.cpp" line="+11"/>
        <source>&amp;Tak</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Nie</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>lan::DownloadJob</name>
    <message>
        <location filename="../src/core/lan/downloadjob.cpp" line="+88"/>
        <location line="+3"/>
        <source>Przekroczono czas operacji</source>
        <translation>The operation took too long</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Urządzenie przysyła dane zbyt wolno</source>
        <translation>The logger sends its data too slowly</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Pobieranie zakończone</source>
        <translation>Download finished</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+186"/>
        <source>Brak plików z pomiarami</source>
        <translation>No measurement files</translation>
    </message>
    <message>
        <location line="-184"/>
        <source>Nie każdy plik przeszedł wszystkie kroki</source>
        <translation>Not every file passed every step</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+84"/>
        <source>Nie został wybrany żaden plik do importu</source>
        <translation>No file was chosen for import</translation>
    </message>
    <message>
        <location line="-82"/>
        <location line="+77"/>
        <source>Niepoprawny folder przechowywania plików archiwum</source>
        <translation>Invalid archive file storage folder</translation>
    </message>
    <message>
        <location line="-65"/>
        <source>Pobieranie przerwane</source>
        <translation>Download interrupted</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>To urządzenie kopiuje zawsze wszystkie pliki</source>
        <translation>This device always copies all files</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Pliku nie ma na liście urządzenia</source>
        <translation>The file is not in the device&apos;s list</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Lista plików zapowiada więcej danych, niż mieści pamięć urządzenia</source>
        <translation>The file list announces more data than the logger&apos;s memory can hold</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Nie nadszedł znacznik końca kopiowania (EndOfCopy)</source>
        <translation>The end of the copy (EndOfCopy) did not arrive</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nie nadszedł koniec pliku (EndOfFile)</source>
        <translation>The end of the file (EndOfFile) did not arrive</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Urządzenie przysłało więcej danych, niż zapowiedziała lista plików</source>
        <translation>The device sent more data than its file list announced</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Plik spoza listy urządzenia</source>
        <translation>A file not in the device&apos;s list</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Plik skopiowany niekompletnie</source>
        <translation>File copied incompletely</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Plik nie został skopiowany</source>
        <translation>The file was not copied</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>Nie usunięto plików z urządzenia: nie każdy plik przeszedł wszystkie kroki</source>
        <translation>No files were deleted on the device: not every file passed every step</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Pominięto datagramy spoza rozmowy z urządzeniem (inny adres lub port): %1</source>
        <translation>Datagrams from outside the conversation with the logger were dropped (another address or port): %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Plik nie został zaimportowany</source>
        <translation>File not imported</translation>
    </message>
</context>
<context>
    <name>lan::EngineNotice</name>
    <message>
        <location filename="../src/core/lan/enginenotice.cpp" line="+9"/>
        <source>Błędny port UDP</source>
        <translation>Invalid UDP port</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Podaj IP urządzenia</source>
        <translation>Enter the device IP</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nie znaleziono urządzenia</source>
        <translation>Device not found</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Brak plików z pomiarami</source>
        <translation>No measurement files</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Urządzenie zajęte - trwa kopiowanie plików. Spróbuj ponownie później.</source>
        <translation>Device busy - files are being copied. Try again later.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Brak dostępu do plików - urządzenie podłaczone poprzez USB</source>
        <translation>No access to files - the device is connected via USB</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lista plików urządzenia jest za długa</source>
        <translation>The device&apos;s file list is too long</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lista plików urządzenia nie nadeszła w wyznaczonym czasie</source>
        <translation>The logger&apos;s file list did not arrive in time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Brak odpowiedzi urządzenia. Sprawdź połączenie kablowe i konfigurację. Komunikacja może być również blokowana przez firewall lub przerwana przez próbę połączenia urządzenia z innym programem Varnek.</source>
        <translation>No response from the device. Check the cable connection and the configuration. Communication may also be blocked by a firewall or interrupted by another Varnek program trying to connect to the device.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Pobieranie listy plików przerwane.</source>
        <translation>Downloading the file list was interrupted.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Błąd zapisu pliku</source>
        <translation>Error writing file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pamięć niedostępna</source>
        <translation>Memory unavailable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Brak pliku do usunięcia</source>
        <translation>No file to delete</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Brak odpowiedzi urządzenia</source>
        <translation>No answer from the device</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Brak uprawnień do portu UDP %1. W systemie Linux pakiet programu nadaje to uprawnienie (cap_net_bind_service) programom kelvara i kelvara-cli; bez pakietu nadaj je poleceniem &quot;sudo setcap cap_net_bind_service=+ep %2&quot; albo pozwól wszystkim programom na tym komputerze używać portów od %1 w górę poleceniem &quot;sudo sysctl net.ipv4.ip_unprivileged_port_start=%1&quot;. Można też wybrać port lokalny 1024 lub wyższy: ustawienie [LAN] LocalPort albo opcja --local-port programu kelvara-cli.</source>
        <translation>No permission to use UDP port %1. On Linux the program&apos;s package grants this right (cap_net_bind_service) to kelvara and kelvara-cli; without the package, grant it with &quot;sudo setcap cap_net_bind_service=+ep %2&quot;, or let every program on this computer use the ports from %1 up with &quot;sudo sysctl net.ipv4.ip_unprivileged_port_start=%1&quot;. You can also choose a local port of 1024 or above: the setting [LAN] LocalPort or the option --local-port of kelvara-cli.</translation>
    </message>
</context>
<context>
    <name>lan::Scheduler</name>
    <message>
        <location filename="../src/core/lan/scheduler.cpp" line="+144"/>
        <source>drugie pobieranie cykliczne tej bazy danych</source>
        <translation>a second scheduled download of this database</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Brak bazy</source>
        <translation>No database</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Błędny port UDP</source>
        <translation>Invalid UDP port</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Podaj IP urządzenia</source>
        <translation>Enter the device IP</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Niepoprawny folder przechowywania plików archiwum</source>
        <translation>Invalid archive file storage folder</translation>
    </message>
</context>
<context>
    <name>lan::SchedulerNarrator</name>
    <message>
        <location filename="../src/core/lan/schedulernarrator.cpp" line="+15"/>
        <source>Brak odpowiedzi urządzenia</source>
        <translation>No answer from the device</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Brak urządzenia</source>
        <translation>No device</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Import wstrzymany do następnego przebiegu; pliki czekają w folderze archiwum</source>
        <translation>Import held until the next pass; the files wait in the archive folder</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Pobieranie cykliczne tej bazy danych już działa (%1); drugie nie zostanie uruchomione, bo pobierałoby te same rejestratory.</source>
        <translation>The scheduled download of this database runs already (%1); a second one is not started, since it would download the same loggers.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Połączenie z bazą danych zostało przerwane; ponowne łączenie</source>
        <translation>The connection to the database was lost; connecting again</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Połączono z bazą danych</source>
        <translation>Connected to the database</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Brak pliku do ponownego importu</source>
        <translation>File to import again is missing</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ponowny import pliku</source>
        <translation>Importing the file again</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Plik czeka na import</source>
        <translation>File waiting to be imported</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Start pobierania</source>
        <translation>Download start</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Wysyłanie zapytania o listę plików</source>
        <translation>Sending the file list request</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Start pobierania plików</source>
        <translation>File download started</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Wczytywanie plików do bazy</source>
        <translation>Loading files into the database</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Usuwanie plików z urządzenia</source>
        <translation>Deleting files from the device</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Odpowiedź urządzenia</source>
        <translation>Device response</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Odczyt listy plików</source>
        <translation>Reading the file list</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ilość plików</source>
        <translation>Number of files</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Urządzenie podało inny sposób pobierania niż zadanie; pobieranie według listy urządzenia</source>
        <translation>The device reported a different transfer mode than the task; downloading as the device&apos;s list says</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Plik %1/%2 %3/%4</source>
        <translation>File %1/%2 %3/%4</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Koniec pobierania plików</source>
        <translation>File download finished</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Pamięć niedostępna</source>
        <translation>Memory unavailable</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Brak plików do usunięcia</source>
        <translation>No files to delete</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Urządzenie nie odpowiada; pobieranie przechodzi do następnego zadania</source>
        <translation>The device does not answer; the download goes on with the next task</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tryb pobierania cyklicznego zakończony: urządzenie nie odpowiada</source>
        <translation>Scheduled download mode ended: the device does not answer</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Tryb pobierania cyklicznego zakończony: urządzenie przerwało kopiowanie</source>
        <translation>Scheduled download mode ended: the device broke the copy off</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Błąd zmiany priorytetu</source>
        <translation>Priority change error</translation>
    </message>
</context>
<context>
    <name>lan::TcpNamesRequest</name>
    <message>
        <location filename="../src/core/lan/tcpnamesrequest.cpp" line="+35"/>
        <source>Błąd połączenia</source>
        <translation>Connection error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sprawdź poprawność podłączenia urządzenia oraz konfiguracji komunikacji</source>
        <translation>Check the device connection and the communication configuration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>adres IP, numer portu TCP</source>
        <translation>IP address, TCP port number</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>oraz inne ustawienia</source>
        <translation>and other settings</translation>
    </message>
</context>
</TS>
