# Bash completion for zentrik-cli: its commands, each command's options, and
# the kind of file each option or command takes.

# Folders, and files ending in .$1 (any file without $1), from the word at the cursor.
_zentrik_cli_files() {
    local IFS=$'\n'
    if [[ -n $1 ]]; then
        COMPREPLY=($(compgen -d -- "$cur"; compgen -f -X "!*.$1" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
    compopt -o filenames 2>/dev/null
}

_zentrik_cli() {
    local cur prev command
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    if [[ $COMP_CWORD -eq 1 ]]; then
        COMPREPLY=($(compgen -W "battle debug bench encode decode map-checksum verify scenario tournament league league-merge ladder compare replay-html --help --version" -- "$cur"))
        return
    fi
    command=${COMP_WORDS[1]}

    case $prev in
        --home) COMPREPLY=($(compgen -d -- "$cur")); return ;;
        --map-file) _zentrik_cli_files map; return ;;
        --script | --trace | --json) _zentrik_cli_files; return ;;
        --seed | --seeds | --jobs | --group | --army | --password | --shard | --map) return ;;
        --set)
            COMPREPLY=($(compgen -S = -W "startAmmo maxDamage startFuel flagAmmo flagFuel overheatLimit nodeAmmo
                nodeFuel nodePoints clickLimit battlesRequested markedUnit nodeColumn nodeRow soundOn debugOn showNames
                disableIff disableNode lastAliveFuelBonus bloodMode endOnQueenDeath positionNode disableOverheat
                showSettingsInSummary endWhenNoMovement tournamentOptions" -- "$cur"))
            compopt -o nospace 2>/dev/null
            return ;;
    esac

    local options
    case $command in
        battle | debug) options="--home --map --map-file --seed --set --army --script --trace --json --password --jobs --literal" ;;
        bench) options="--home --literal --compare --battle" ;;
        encode) options="--legacy" ;;
        decode) options="--password" ;;
        map-checksum) options="--write" ;;
        scenario) options="--home --seed --jobs" ;;
        tournament) options="--home --group --seed --jobs --map --set" ;;
        league) options="--home --map --seeds --group --jobs --shard --set" ;;
        ladder) options="--home --map --group --set --games --until-stable --jobs --json --script" ;;
        compare) options="--home --testbed --map --set --jobs --alpha --beta --margin --max-games" ;;
        replay-html) options="--title" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case $command in
        battle | debug | decode | verify | league | compare) _zentrik_cli_files ai ;;
        map-checksum) _zentrik_cli_files map ;;
        scenario) _zentrik_cli_files scn ;;
        encode | tournament | league-merge | ladder | replay-html) _zentrik_cli_files ;;
    esac
} && complete -F _zentrik_cli zentrik-cli
