; The Windows installer of Pisomir. windows/make-installer.sh builds it from the
; folder the Windows build was installed into (STAGE) and the lists made from that
; folder: the files to install (FILES), to remove (UNFILES) and the programs and
; DLLs a running trainer holds (PROGRAMS), with the icon ICON.
; Installs for all users into Program Files when run with administrator rights,
; else for the current user alone; /S installs silently, /NoDesktopShortcut leaves
; out the desktop shortcut, /UCZNIOWIE=FOLDER (or /UCZNIOWIE FOLDER) names a school lab's
; children's folder, /OCENA=opisowa gives every child descriptive feedback in place of a grade.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define NAME "Pisomir"
!define TITLE "Pisomir ${VERSION}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pisomir"

Name "${TITLE}"
OutFile "${OUTFILE}"
BrandingText "${TITLE}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
; An earlier installation decides the mode, also for the uninstaller.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

; What the installer wrote into Dane\: each file's size and last write time, so that
; a list or rule file a teacher changed there is neither replaced nor removed.
!define RECORD "zainstalowane-listy.ini"

; The children's folder of a school lab, as Children::ofUser reads it through QSettings:
; the machine's setting (HKLM) for an installation for all users, the user's own (HKCU)
; for one user. The uninstall key records what the installer wrote there.
!define CHILDREN_KEY "Software\Pisomir\Pisomir\Uczniowie"
!define CHILDREN_RECORD "FolderUczniow"
; Descriptive feedback for every child ([Ocena] Opisowa=tak), where and as the children's folder is.
!define GRADES_KEY "Software\Pisomir\Pisomir\Ocena"
!define GRADES_RECORD "OcenaOpisowa"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\pisomir-start.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_POLISH} "FileDescription" "Instalator programu ${TITLE}"
VIAddVersionKey /LANG=${LANG_POLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "LegalCopyright" "Autorzy programu Pisomir"

Var Stamp
Var Recorded
Var Handle
Var Size
Var TimeHigh
Var TimeLow
Var InUse
Var Other
Var Same
Var ByteA
Var ByteB
Var ChildrenFolder
; The argument that named it, as the command line gave it.
Var ChildrenOption
; "tak" when /OCENA=opisowa is given; the argument that gave it.
Var Descriptive
Var GradesOption
Var Rest
Var Argument
Var InQuotes
Var Char

!macro FILE_STAMP UN
; Sets Stamp to the size and last write time of the file named on the stack, empty
; when there is no such file.
Function ${UN}FileStamp
    Pop $Stamp
    ClearErrors
    GetFileTime $Stamp $TimeHigh $TimeLow
    ${If} ${Errors}
        StrCpy $Stamp ""
        Return
    ${EndIf}
    FileOpen $Handle $Stamp r
    ${If} ${Errors}
        ; Never equal to a recorded stamp: the file counts as changed.
        StrCpy $Stamp "?"
        Return
    ${EndIf}
    FileSeek $Handle 0 END $Size
    FileClose $Handle
    StrCpy $Stamp "$Size $TimeHigh $TimeLow"
FunctionEnd
!macroend
!insertmacro FILE_STAMP ""
!insertmacro FILE_STAMP "un."

; A running trainer holds its program and the DLLs it loaded, pisomir-lista its own:
; Windows lets no one open them for writing until they end.
!macro ProgramFile NAME
    ${If} $InUse == ""
    ${AndIf} ${FileExists} "$INSTDIR\${NAME}"
        ClearErrors
        FileOpen $Handle "$INSTDIR\${NAME}" a
        ${If} ${Errors}
            StrCpy $InUse "${NAME}"
        ${Else}
            FileClose $Handle
        ${EndIf}
    ${EndIf}
!macroend

!macro FIND_FILE_IN_USE UN
; Sets InUse to the first program or DLL of the installation that is in use, empty
; when there is none.
Function ${UN}FindFileInUse
    StrCpy $InUse ""
    !include "${PROGRAMS}"
FunctionEnd
!macroend
!insertmacro FIND_FILE_IN_USE ""
!insertmacro FIND_FILE_IN_USE "un."

!macro WAIT_UNTIL_CLOSED UN WHAT
; Returns once no program file of the installation is in use. Until then it asks to
; close the trainer, with retry and cancel; cancelled, or silent, it ends the
; installer with error level 2 before it changes anything.
Function ${UN}WaitUntilClosed
    ${Do}
        Call ${UN}FindFileInUse
        ${If} $InUse == ""
            Return
        ${EndIf}
        DetailPrint "Plik $INSTDIR\$InUse jest w użyciu."
        ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Pisomir jest uruchomiony: plik $INSTDIR\$InUse jest w użyciu.$\r$\n$\r$\nZamknij trener Pisomir i okna programu pisomir-lista, a potem kliknij „Ponów próbę”. „Anuluj” przerywa ${WHAT} i niczego nie zmienia." /SD IDCANCEL IDRETRY`
            SetErrorLevel 2
            Abort "Przerwano: Pisomir jest uruchomiony."
        ${EndIf}
    ${Loop}
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_CLOSED "" "instalację"
!insertmacro WAIT_UNTIL_CLOSED "un." "odinstalowanie"

; Sets Same to 1 when the file named on the stack holds the same bytes as
; $PLUGINSDIR\nowy, else to 0.
Function SameAsNew
    Pop $Other
    StrCpy $Same 0
    ClearErrors
    FileOpen $Handle $Other r
    FileOpen $Other "$PLUGINSDIR\nowy" r
    ${IfNot} ${Errors}
        FileSeek $Handle 0 END $Size
        FileSeek $Other 0 END $ByteA
        ${If} $Size == $ByteA
            FileSeek $Handle 0 SET
            FileSeek $Other 0 SET
            ${Do}
                ClearErrors
                FileReadByte $Handle $ByteA
                ${If} ${Errors}
                    StrCpy $Same 1
                    ${Break}
                ${EndIf}
                FileReadByte $Other $ByteB
            ${LoopWhile} $ByteA == $ByteB
        ${EndIf}
    ${EndIf}
    FileClose $Handle
    FileClose $Other
FunctionEnd

; A list or rule file of Dane\ (FOLDER\NAME, from SOURCE) is written only where no
; file is, or where the file is the one an installation wrote and recorded: a file a
; teacher changed or put there stays as it is. Where no installation recorded the
; file (one made before the installer kept records), it is written over when it
; holds what it would be written with.
!macro InstallTeacherFile FOLDER NAME SOURCE
    Push "$INSTDIR\${FOLDER}\${NAME}"
    Call FileStamp
    ReadINIStr $Recorded "$INSTDIR\${RECORD}" "pliki" "${FOLDER}\${NAME}"
    ${If} $Stamp != ""
    ${AndIf} $Recorded == ""
        InitPluginsDir
        File "/oname=$PLUGINSDIR\nowy" "${SOURCE}"
        Push "$INSTDIR\${FOLDER}\${NAME}"
        Call SameAsNew
        Delete "$PLUGINSDIR\nowy"
        ${If} $Same == 1
            StrCpy $Recorded $Stamp
        ${EndIf}
    ${EndIf}
    ${If} $Stamp == ""
    ${OrIf} $Stamp == $Recorded
        File "${SOURCE}"
        Push "$INSTDIR\${FOLDER}\${NAME}"
        Call FileStamp
        WriteINIStr "$INSTDIR\${RECORD}" "pliki" "${FOLDER}\${NAME}" $Stamp
    ${Else}
        DetailPrint "Zmieniony plik zostaje bez zmian: $INSTDIR\${FOLDER}\${NAME}"
    ${EndIf}
!macroend

Section "Pisomir" SecProgram
    SectionIn RO
    Call WaitUntilClosed
    !include "${FILES}"
    ; The desktop section puts it back when chosen.
    Delete "$DESKTOP\${NAME}.lnk"
    WriteUninstaller "$INSTDIR\odinstaluj.exe"

    ; The shortcuts start the launcher, which picks the folder of the word lists: a
    ; teacher's own (%APPDATA%\Pisomir\Dane) or the installed ones.
    SetOutPath "$INSTDIR"
    CreateDirectory "$SMPROGRAMS\${NAME}"
    CreateShortCut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\pisomir-start.exe" "" "$INSTDIR\pisomir.exe" 0
    ; A console that prepares a teacher's folder and then knows pisomir-lista by its name.
    CreateShortCut "$SMPROGRAMS\${NAME}\Przygotuj własne listy wyrazów.lnk" "$SYSDIR\cmd.exe" \
        '/k "set "PATH=$INSTDIR;%PATH%" && pisomir-lista przygotuj"' "$INSTDIR\pisomir-lista.exe" 0
    CreateShortCut "$SMPROGRAMS\${NAME}\Odinstaluj ${NAME}.lnk" "$INSTDIR\odinstaluj.exe"

    ${If} $ChildrenFolder != ""
        WriteRegStr SHCTX "${CHILDREN_KEY}" "Folder" $ChildrenFolder
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "${CHILDREN_RECORD}" $ChildrenFolder
        DetailPrint "Folder uczniów: $ChildrenFolder"
    ${EndIf}
    ${If} $Descriptive != ""
        WriteRegStr SHCTX "${GRADES_KEY}" "Opisowa" $Descriptive
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "${GRADES_RECORD}" $Descriptive
        DetailPrint "Ocena opisowa: $Descriptive"
    ${EndIf}

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pisomir.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\odinstaluj.exe" /$MultiUser.InstallMode'
    ; Run in place (_?=), the uninstaller ends when its work is done, with its exit code:
    ; without it, it starts a copy of itself and ends at once with 0.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\odinstaluj.exe" /$MultiUser.InstallMode /S _?=$INSTDIR'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Skrót na pulpicie" SecDesktop
    SetOutPath "$INSTDIR"
    CreateShortCut "$DESKTOP\${NAME}.lnk" "$INSTDIR\pisomir-start.exe" "" "$INSTDIR\pisomir.exe" 0
SectionEnd

; Removes the files the installer put in place and nothing else: a teacher's lists,
; in %APPDATA%\Pisomir, added to the installed Dane folder or changed there, stay.
!macro RemoveTeacherFile FOLDER NAME
    Push "$INSTDIR\${FOLDER}\${NAME}"
    Call un.FileStamp
    ReadINIStr $Recorded "$INSTDIR\${RECORD}" "pliki" "${FOLDER}\${NAME}"
    ${If} $Stamp == $Recorded
        Delete "$INSTDIR\${FOLDER}\${NAME}"
    ${ElseIf} $Stamp != ""
        DetailPrint "Zmieniony plik zostaje: $INSTDIR\${FOLDER}\${NAME}"
    ${EndIf}
!macroend

; Run in place (_?=), the uninstaller cannot delete its own program while it runs: a
; copy of it in TEMP waits for it to end and then removes it and the folder.
Function un.RemoveUninstaller
    Delete "$INSTDIR\odinstaluj.exe"
    ${IfNot} ${FileExists} "$INSTDIR\odinstaluj.exe"
        Return
    ${EndIf}
    System::Call 'kernel32::GetCurrentProcessId() i .r0'
    GetTempFileName $Other
    CopyFiles /SILENT "$EXEPATH" $Other
    Exec '"$Other" /UsunPo=$0 _?=$INSTDIR'
FunctionEnd

; Deletes the registry key named on the stack when it holds neither a key nor a value.
Function un.DeleteKeyIfEmpty
    Pop $Other
    EnumRegKey $ByteA SHCTX $Other 0
    EnumRegValue $ByteB SHCTX $Other 0
    ${If} "$ByteA$ByteB" == ""
        DeleteRegKey SHCTX $Other
    ${EndIf}
FunctionEnd

; A school's setting goes only as the installer wrote it (the uninstall key's RECORD): one
; an administrator changed since stays, and so do the children's folders and notebooks.
!macro REMOVE_SCHOOL_SETTING NAME KEY VALUE RECORD WHAT
Function un.Remove${NAME}Setting
    ReadRegStr $Recorded SHCTX "${UNINSTALL_KEY}" "${RECORD}"
    ${If} $Recorded == ""
        Return
    ${EndIf}
    ReadRegStr $Stamp SHCTX "${KEY}" "${VALUE}"
    ${If} $Stamp S== $Recorded
        DeleteRegValue SHCTX "${KEY}" "${VALUE}"
        Push "${KEY}"
        Call un.DeleteKeyIfEmpty
        Push "Software\Pisomir\Pisomir"
        Call un.DeleteKeyIfEmpty
        Push "Software\Pisomir"
        Call un.DeleteKeyIfEmpty
    ${ElseIf} $Stamp != ""
        DetailPrint "Zmienione ustawienie ${WHAT} zostaje: $Stamp"
    ${EndIf}
FunctionEnd
!macroend
!insertmacro REMOVE_SCHOOL_SETTING Children "${CHILDREN_KEY}" "Folder" "${CHILDREN_RECORD}" "folderu uczniów"
!insertmacro REMOVE_SCHOOL_SETTING Grades "${GRADES_KEY}" "Opisowa" "${GRADES_RECORD}" "oceny opisowej"

Section "Uninstall"
    Call un.WaitUntilClosed
    !include "${UNFILES}"
    Delete "$INSTDIR\${RECORD}"
    Call un.RemoveChildrenSetting
    Call un.RemoveGradesSetting
    Call un.RemoveUninstaller
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
    Delete "$SMPROGRAMS\${NAME}\Przygotuj własne listy wyrazów.lnk"
    Delete "$SMPROGRAMS\${NAME}\Odinstaluj ${NAME}.lnk"
    RMDir "$SMPROGRAMS\${NAME}"
    Delete "$DESKTOP\${NAME}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; Takes the next argument off Rest into Argument, parted as a Windows program parts its
; command line: by blanks outside quotes, the quotes themselves dropped. A backslash stays
; what it is (a folder holds no quote): "P:\klasa 3b\" is the folder with a separator at its
; end. Sets the error flag when no argument is left.
Function NextArgument
    ClearErrors
    StrCpy $Argument ""
    StrCpy $InQuotes 0
    ${Do}
        StrCpy $Char $Rest 1
        ${If} $Char != " "
        ${AndIf} $Char != "$\t"
            ${ExitDo}
        ${EndIf}
        StrCpy $Rest $Rest "" 1
    ${Loop}
    ${If} $Rest == ""
        SetErrors
        Return
    ${EndIf}
    ${Do}
        StrCpy $Char $Rest 1
        ${If} $Char == ""
        ${OrIf} "$InQuotes$Char" == "0 "
        ${OrIf} "$InQuotes$Char" == "0$\t"
            ${ExitDo}
        ${EndIf}
        StrCpy $Rest $Rest "" 1
        ${If} $Char == '"'
            IntOp $InQuotes 1 - $InQuotes
        ${Else}
            StrCpy $Argument "$Argument$Char"
        ${EndIf}
    ${Loop}
FunctionEnd

; Writes the text on the stack to the installer's standard error, where a deployment
; script reads it (a silent installer shows no message box): into a console as UTF-16,
; into a file or a pipe as UTF-8. Without one, nothing.
Function WriteToStandardError
    Exch $1
    Push $0
    Push $2
    Push $3
    Push $4
    System::Call 'kernel32::GetStdHandle(i -12) p .r0'
    ${If} $0 == 0
        System::Call 'kernel32::AttachConsole(i -1)'
        System::Call 'kernel32::GetStdHandle(i -12) p .r0'
    ${EndIf}
    ${If} $0 != 0
        StrLen $2 $1
        System::Call 'kernel32::WriteConsoleW(p r0, w r1, i r2, *i .r3, p 0) i .r4'
        ${If} $4 == 0
            System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r1, i -1, p 0, i 0, p 0, p 0) i .r2'
            System::Alloc $2
            Pop $4
            System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r1, i -1, p r4, i r2, p 0, p 0)'
            IntOp $2 $2 - 1
            System::Call 'kernel32::WriteFile(p r0, p r4, i r2, *i .r3, p 0)'
            System::Free $4
        ${EndIf}
    ${EndIf}
    Pop $4
    Pop $3
    Pop $2
    Pop $0
    Pop $1
FunctionEnd

; Ends the installer with error level 2 before it changes anything, saying why (the
; sentence on the stack, with how the option is written).
Function RefuseOption
    Exch $1
    StrCpy $1 "$1$\r$\n$\r$\nInstalator niczego nie zmienił."
    MessageBox MB_OK|MB_ICONSTOP $1 /SD IDOK
    Push "$1$\r$\n"
    Call WriteToStandardError
    SetErrorLevel 2
    Abort
FunctionEnd

Function RefuseChildrenFolder
    Exch $1
    StrCpy $1 "$1 Podaj np. /UCZNIOWIE=\\serwer\pracownia\uczniowie albo /UCZNIOWIE=D:\Pracownia\Uczniowie."
    Exch $1
    Call RefuseOption
FunctionEnd

Function RefuseGrades
    Exch $1
    StrCpy $1 "$1 Ocenę opisową zamiast szkolnej daje /OCENA=opisowa."
    Exch $1
    Call RefuseOption
FunctionEnd

; Reads the school's options. Sets ChildrenFolder to the folder of /UCZNIOWIE, without a
; separator at its end: /UCZNIOWIE=FOLDER or /UCZNIOWIE FOLDER, the folder in quotes or the
; whole argument ("/UCZNIOWIE=FOLDER" is how PowerShell passes an argument that holds a
; blank). Sets Descriptive to "tak" for /OCENA=opisowa (or /OCENA opisowa). Any other form,
; an option twice, and a folder that is no full path (\\server\share... or X:\...) end the
; installer with error level 2 before it changes anything: the trainer starts in changing
; folders.
Function ReadSchoolOptions
    StrCpy $ChildrenFolder ""
    StrCpy $ChildrenOption ""
    StrCpy $Descriptive ""
    StrCpy $GradesOption ""
    ${GetParameters} $Rest
    ${Do}
        Call NextArgument
        ${If} ${Errors}
            ${ExitDo}
        ${EndIf}
        ; NSIS takes all that follows /D= for the installation folder.
        StrCpy $0 $Argument 3
        ${If} $0 S== "/D="
            ${ExitDo}
        ${EndIf}
        StrCpy $0 $Argument 10
        ${If} $0 == "/UCZNIOWIE"
            ${If} $ChildrenOption != ""
                Push "Opcja /UCZNIOWIE jest podana dwa razy („$ChildrenOption” i „$Argument”)."
                Call RefuseChildrenFolder
            ${EndIf}
            StrCpy $ChildrenOption $Argument
            StrCpy $1 $Argument 1 10
            ${If} $Argument == "/UCZNIOWIE"
                Call NextArgument
                StrCpy $1 $Argument 1
                ${If} ${Errors}
                ${OrIf} $1 == "/"
                    Push "Po opcji /UCZNIOWIE brakuje folderu uczniów."
                    Call RefuseChildrenFolder
                ${EndIf}
                StrCpy $ChildrenFolder $Argument
            ${ElseIf} $1 == "="
                StrCpy $ChildrenFolder $Argument "" 11
            ${Else}
                Push "Instalator nie rozumie opcji „$Argument”."
                Call RefuseChildrenFolder
            ${EndIf}
        ${EndIf}
        StrCpy $0 $Argument 6
        ${If} $0 == "/OCENA"
            ${If} $GradesOption != ""
                Push "Opcja /OCENA jest podana dwa razy („$GradesOption” i „$Argument”)."
                Call RefuseGrades
            ${EndIf}
            StrCpy $GradesOption $Argument
            StrCpy $1 $Argument 1 6
            ${If} $Argument == "/OCENA"
                Call NextArgument
                StrCpy $1 $Argument 1
                ${If} ${Errors}
                ${OrIf} $1 == "/"
                    Push "Po opcji /OCENA brakuje wartości."
                    Call RefuseGrades
                ${EndIf}
                StrCpy $GradesOption "$GradesOption $Argument"
            ${ElseIf} $1 == "="
                StrCpy $Argument $Argument "" 7
            ${Else}
                Push "Instalator nie rozumie opcji „$Argument”."
                Call RefuseGrades
            ${EndIf}
            ${If} $Argument == ""
                Push "Po opcji /OCENA brakuje wartości."
                Call RefuseGrades
            ${ElseIf} $Argument != "opisowa"
                Push "Opcja /OCENA nie zna wartości „$Argument”."
                Call RefuseGrades
            ${EndIf}
            StrCpy $Descriptive "tak"
        ${EndIf}
    ${Loop}
    ${If} $ChildrenOption == ""
        Return
    ${EndIf}
    ${If} $ChildrenFolder == ""
        Push "Po opcji /UCZNIOWIE brakuje folderu uczniów."
        Call RefuseChildrenFolder
    ${EndIf}
    ; A drive's root (X:\) keeps its separator.
    ${Do}
        StrCpy $1 $ChildrenFolder 1 -1
        StrLen $3 $ChildrenFolder
        ${If} $1 != "\"
        ${OrIf} $3 <= 3
            ${ExitDo}
        ${EndIf}
        StrCpy $ChildrenFolder $ChildrenFolder -1
    ${Loop}
    StrCpy $1 $ChildrenFolder 2
    StrCpy $2 $ChildrenFolder 2 1
    StrCpy $4 $ChildrenFolder 1 2
    ; \\server\share: a separator after the server's name.
    ${If} $1 == "\\"
    ${AndIf} $4 != "\"
        ${For} $5 3 $3
            StrCpy $6 $ChildrenFolder 1 $5
            ${IfThen} $6 == "\" ${|} Return ${|}
        ${Next}
    ${EndIf}
    ${If} $2 == ":\"
        Return
    ${EndIf}
    Push "Folder uczniów /UCZNIOWIE=$ChildrenFolder nie jest pełną ścieżką."
    Call RefuseChildrenFolder
FunctionEnd

Function .onInit
    !insertmacro MULTIUSER_INIT
    Call ReadSchoolOptions
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/NoDesktopShortcut" $1
    ${IfNot} ${Errors}
        !insertmacro UnselectSection ${SecDesktop}
    ${EndIf}
FunctionEnd

Function un.onInit
    ; The copy of an uninstaller run in place, once that process has ended (at most 30 s).
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/UsunPo=" $1
    ${IfNot} ${Errors}
        System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2'
        ${If} $2 <> 0
            System::Call 'kernel32::WaitForSingleObject(p r2, i 30000)'
            System::Call 'kernel32::CloseHandle(p r2)'
        ${EndIf}
        Delete "$INSTDIR\odinstaluj.exe"
        RMDir "$INSTDIR"
        Delete /REBOOTOK "$EXEPATH"
        Quit
    ${EndIf}
    !insertmacro MULTIUSER_UNINIT
FunctionEnd
