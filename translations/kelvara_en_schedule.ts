<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Msg</name>
    <message>
        <source>1 minuta</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>10 minut</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>30 minut</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>1 godzina</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>2 godziny</source>
        <translation>2 hours</translation>
    </message>
    <message>
        <source>10 godzin</source>
        <translation>10 hours</translation>
    </message>
    <message>
        <source>1 dzień</source>
        <translation>1 day</translation>
    </message>
    <message>
        <source>Dodaj zadania pobierania w oknie </source>
        <translation>Add download tasks in the window </translation>
    </message>
    <message>
        <source>Pobierz przez LAN</source>
        <translation>Download over LAN</translation>
    </message>
    <message>
        <source>Zaznacz w harmonogramie zadania do pobierania</source>
        <translation>Tick the tasks to download in the schedule</translation>
    </message>
</context>
<context>
    <name>TfDownload</name>
    <message>
        <source>Brak konfiguracji połączenia o nazwie %1. Zapisz ją w oknie &quot;Pobierz przez LAN&quot;.</source>
        <translation>There is no connection configuration named %1. Save it in the window &quot;Download over LAN&quot;.</translation>
    </message>
    <message>
        <source>Dodaj zadania pobierania w oknie </source>
        <translation>Add download tasks in the window </translation>
    </message>
    <message>
        <source>Dodano do harmonogramu pobierania: %1</source>
        <translation>Added to the download schedule: %1</translation>
    </message>
    <message>
        <source>Po pobraniu uruchom raport</source>
        <translation>Run the report after the download</translation>
    </message>
    <message>
        <source>Pobieranie cykliczne</source>
        <translation>Scheduled download</translation>
    </message>
    <message>
        <source>Pobierz przez LAN</source>
        <translation>Download over LAN</translation>
    </message>
    <message>
        <source>Pokaż harmonogram</source>
        <translation>Show schedule</translation>
    </message>
    <message>
        <source>Uruchom pobieranie</source>
        <translation>Start download</translation>
    </message>
    <message>
        <source>Uruchom pobieranie przy starcie</source>
        <translation>Start the download at start-up</translation>
    </message>
</context>
<context>
    <name>TfTimetable</name>
    <message>
        <source>Adres IP/ NETBIOS</source>
        <translation>IP address/ NETBIOS</translation>
    </message>
    <message>
        <source>Harmonogram pobierania</source>
        <translation>Download schedule</translation>
    </message>
    <message>
        <source>Interwał pobierania</source>
        <translation>Download interval</translation>
    </message>
    <message>
        <source>Nazwa</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>lan::Scheduler</name>
    <message>
        <source>Brak pliku do ponownego importu</source>
        <translation>File to import again is missing</translation>
    </message>
    <message>
        <source>Ponowny import pliku</source>
        <translation>Importing the file again</translation>
    </message>
    <message>
        <source>Plik czeka na import</source>
        <translation>File waiting to be imported</translation>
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
        <source>Start pobierania</source>
        <translation>Download start</translation>
    </message>
    <message>
        <source>Niepoprawny folder przechowywania plików archiwum</source>
        <translation>Invalid archive storage folder</translation>
    </message>
    <message>
        <source>Wysyłanie zapytania o listę plików</source>
        <translation>Sending the file list request</translation>
    </message>
    <message>
        <source>Urządzenie podało inny sposób pobierania niż zadanie; pobieranie według listy urządzenia</source>
        <translation>The device reported a different transfer mode than the task; downloading as the device's list says</translation>
    </message>
    <message>
        <source>Pamięć niedostępna</source>
        <translation>Memory unavailable</translation>
    </message>
    <message>
        <source>Brak plików do usunięcia</source>
        <translation>No files to delete</translation>
    </message>
    <message>
        <source>Urządzenie nie odpowiada; pobieranie przechodzi do następnego zadania</source>
        <translation>The device does not answer; the download goes on with the next task</translation>
    </message>
    <message>
        <source>Tryb pobierania cyklicznego zakończony: urządzenie nie odpowiada</source>
        <translation>Scheduled download mode ended: the device does not answer</translation>
    </message>
    <message>
        <source>Tryb pobierania cyklicznego zakończony: urządzenie przerwało kopiowanie</source>
        <translation>Scheduled download mode ended: the device broke the copy off</translation>
    </message>
    <message>
        <source>Brak urządzenia</source>
        <translation>No device</translation>
    </message>
    <message>
        <source>Brak odpowiedzi urządzenia</source>
        <translation>No answer from the device</translation>
    </message>
</context>
</TS>
