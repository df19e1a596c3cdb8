<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Msg</name>
    <message>
        <source>Nie został wybrany żaden plik do importu</source>
        <translation>No file was chosen for import</translation>
    </message>
    <message>
        <source>Urządzenie wymaga hasła: podaj je opcją --password</source>
        <translation>The device requires a password: give it with --password</translation>
    </message>
    <message>
        <source>Błędne hasło</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>Ilość plików</source>
        <translation>Number of files</translation>
    </message>
    <message>
        <source>Całkowity rozmiar plików</source>
        <translation>Total size of files</translation>
    </message>
    <message>
        <source>Niepoprawny folder przechowywania plików archiwum</source>
        <translation>Invalid archive file storage folder</translation>
    </message>
    <message>
        <source>Brak plików z pomiarami</source>
        <translation>No measurement files</translation>
    </message>
    <message>
        <source>Błędny port UDP</source>
        <translation>Invalid UDP port</translation>
    </message>
    <message>
        <source>Podaj IP urządzenia</source>
        <translation>Enter the device IP</translation>
    </message>
    <message>
        <source>Plik skopiowany niekompletnie</source>
        <translation>File copied incompletely</translation>
    </message>
</context>
<context>
    <name>lan::ProtocolEngine</name>
    <message>
        <source>Lista plików urządzenia nie nadeszła w wyznaczonym czasie</source>
        <translation>The logger's file list did not arrive in time</translation>
    </message>
    <message>
        <source>Lista plików urządzenia jest za długa</source>
        <translation>The device's file list is too long</translation>
    </message>
    <message>
        <source>Brak plików z pomiarami</source>
        <translation>No measurement files</translation>
    </message>
    <message>
        <source>Urządzenie zajęte - trwa kopiowanie plików. Spróbuj ponownie później.</source>
        <translation>Device busy - files are being copied. Try again later.</translation>
    </message>
    <message>
        <source>Brak dostępu do plików - urządzenie podłaczone poprzez USB</source>
        <translation>No access to files - the device is connected via USB</translation>
    </message>
    <message>
        <source>Brak odpowiedzi urządzenia. Sprawdź połączenie kablowe i konfigurację. Komunikacja może być również blokowana przez firewall lub przerwana przez próbę połączenia urządzenia z innym programem Varnek.</source>
        <translation>No response from the device. Check the cable connection and the configuration. Communication may also be blocked by a firewall or interrupted by another Varnek program trying to connect to the device.</translation>
    </message>
    <message>
        <source>Błędny port UDP</source>
        <translation>Invalid UDP port</translation>
    </message>
    <message>
        <source>Podaj IP urządzenia</source>
        <translation>Enter the device IP</translation>
    </message>
    <message>
        <source>Nie znaleziono urządzenia</source>
        <translation>Device not found</translation>
    </message>
    <message>
        <source>Pobieranie listy plików przerwane.</source>
        <translation>Downloading the file list was interrupted.</translation>
    </message>
    <message>
        <source>Błąd zapisu pliku</source>
        <translation>File write error</translation>
    </message>
    <message>
        <source>Pamięć niedostępna</source>
        <translation>Memory unavailable</translation>
    </message>
    <message>
        <source>Brak pliku do usunięcia</source>
        <translation>No file to delete</translation>
    </message>
    <message>
        <source>Brak odpowiedzi urządzenia</source>
        <translation>No response from the device</translation>
    </message>
</context>
<context>
    <name>lan::TcpNamesRequest</name>
    <message>
        <source>Błąd połączenia</source>
        <translation>Connection error</translation>
    </message>
    <message>
        <source>Sprawdź poprawność podłączenia urządzenia oraz konfiguracji komunikacji</source>
        <translation>Check the device connection and the communication configuration</translation>
    </message>
    <message>
        <source>adres IP, numer portu TCP</source>
        <translation>IP address, TCP port number</translation>
    </message>
    <message>
        <source>oraz inne ustawienia</source>
        <translation>and other settings</translation>
    </message>
</context>
<context>
    <name>lan::DownloadJob</name>
    <message>
        <source>Pominięto datagramy spoza rozmowy z urządzeniem (inny adres lub port): %1</source>
        <translation>Datagrams from outside the conversation with the logger were dropped (another address or port): %1</translation>
    </message>
    <message>
        <source>Nie nadszedł znacznik końca kopiowania (EndOfCopy)</source>
        <translation>The end of the copy (EndOfCopy) did not arrive</translation>
    </message>
    <message>
        <source>Nie nadszedł koniec pliku (EndOfFile)</source>
        <translation>The end of the file (EndOfFile) did not arrive</translation>
    </message>
    <message>
        <source>Urządzenie przysyła dane zbyt wolno</source>
        <translation>The logger sends its data too slowly</translation>
    </message>
    <message>
        <source>Lista plików zapowiada więcej danych, niż mieści pamięć urządzenia</source>
        <translation>The file list announces more data than the logger's memory can hold</translation>
    </message>
    <message>
        <source>Plik nie został zaimportowany</source>
        <translation>File not imported</translation>
    </message>
    <message>
        <source>Nie każdy plik przeszedł wszystkie kroki</source>
        <translation>Not every file passed every step</translation>
    </message>
    <message>
        <source>Nie usunięto plików z urządzenia: nie każdy plik przeszedł wszystkie kroki</source>
        <translation>No files were deleted on the device: not every file passed every step</translation>
    </message>
    <message>
        <source>Plik nie został skopiowany</source>
        <translation>The file was not copied</translation>
    </message>
    <message>
        <source>Plik spoza listy urządzenia</source>
        <translation>A file not in the device's list</translation>
    </message>
    <message>
        <source>Pliku nie ma na liście urządzenia</source>
        <translation>The file is not in the device's list</translation>
    </message>
    <message>
        <source>Pobieranie przerwane</source>
        <translation>Download interrupted</translation>
    </message>
    <message>
        <source>Pobieranie zakończone</source>
        <translation>Download finished</translation>
    </message>
    <message>
        <source>Przekroczono czas operacji</source>
        <translation>The operation took too long</translation>
    </message>
    <message>
        <source>To urządzenie kopiuje zawsze wszystkie pliki</source>
        <translation>This device always copies all files</translation>
    </message>
    <message>
        <source>Urządzenie przysłało więcej danych, niż zapowiedziała lista plików</source>
        <translation>The device sent more data than its file list announced</translation>
    </message>
</context>
<context>
    <name>TfNamesFromDevice</name>
    <message>
        <source>Odpowiedź urządzenia jest niepełna: brak nazw wszystkich kanałów</source>
        <translation>The logger's answer is incomplete: not every channel's name came</translation>
    </message>
</context>
</TS>
