<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Msg</name>
    <message>
        <source>Błąd zmiany priorytetu</source>
        <translation>Priority change error</translation>
    </message>
</context>
<context>
    <name>ConnectionBox</name>
    <message>
        <source>Wybierz konfigurację połączenia z urządzeniem</source>
        <translation>Choose the device connection configuration</translation>
    </message>
    <message>
        <source>Wybierz konfigurację</source>
        <translation>Choose a configuration</translation>
    </message>
    <message>
        <source>Podaj Port UDP</source>
        <translation>Enter the UDP port</translation>
    </message>
    <message>
        <source>Konfiguracja</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Adres IP / nazwa NETBIOS</source>
        <translation>IP address / NETBIOS name</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Adres oraz port nie mogą być puste.</source>
        <translation>The address and the port must not be empty.</translation>
    </message>
    <message>
        <source>Nazwa konfiguracji</source>
        <translation>Configuration name</translation>
    </message>
    <message>
        <source>Nazwa nie może być pusta.</source>
        <translation>The name must not be empty.</translation>
    </message>
</context>
<context>
    <name>TfLAN</name>
    <message>
        <source>Pobierz przez LAN</source>
        <translation>Download over LAN</translation>
    </message>
    <message>
        <source>Ostrzeżenie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Wybierz folder archiwum</source>
        <translation>Choose the archive folder</translation>
    </message>
    <message>
        <source>Wybierz folder</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>Aby aktywować dodawanie wczytaj dane z plików</source>
        <translation>Read data from files to enable adding</translation>
    </message>
    <message>
        <source>Nie został wybrany żaden plik do usunięcia</source>
        <translation>No file was chosen for deletion</translation>
    </message>
    <message>
        <source>Plików nieskopiowanych do folderu archiwum: %1. Zostaną utracone. Usunąć je z urządzenia?</source>
        <translation>Files not copied into the archive folder: %1. They will be lost. Delete them on the device?</translation>
    </message>
</context>
<context>
    <name>TfNamesFromDevice</name>
    <message>
        <source>Pobierz nazwy kanałów</source>
        <translation>Download channel names</translation>
    </message>
</context>
<context>
    <name>DialogPasswordPrompt</name>
    <message>
        <source>Hasło</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>LanFileModel</name>
    <message>
        <source>Nazwa pliku</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Rozmiar</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Kopia</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Błędów</source>
        <translation>Errors</translation>
    </message>
</context>
<context>
    <name>LanFileView</name>
    <message>
        <source>Zaznacz wszystkie pliki</source>
        <translation>Tick all files</translation>
    </message>
</context>
<context>
    <name>LanCopyPanel</name>
    <message>
        <source>Zatrzymaj</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Operacja</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Kopiowanie</source>
        <translation>Copying</translation>
    </message>
    <message>
        <source>Import do bazy</source>
        <translation>Import into the database</translation>
    </message>
</context>
<context>
    <name>TfDownload</name>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Zaznacz w harmonogramie zadania do pobierania</source>
        <translation>Tick the tasks to download in the schedule</translation>
    </message>
</context>
<context>
    <name>ScheduleWarning</name>
    <message>
        <source>Ostrzeżenie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Przy pobieraniu cyklicznym czyszczona jest pamięć urządzenia. Kontynuować?</source>
        <translation>Scheduled download clears the device memory. Continue?</translation>
    </message>
    <message>
        <source>&amp;Tak</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nie</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Nie pytaj ponownie</source>
        <translation>Do not ask again</translation>
    </message>
</context>
</TS>
