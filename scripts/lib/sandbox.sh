# Runs the sandbox for as long as the calling script does. Source it after common.sh.

SCRATCH=$(mktemp -d)
sandbox_pid=

stop_sandbox() {
    [ -z "$sandbox_pid" ] || kill "$sandbox_pid" 2>/dev/null || true
    rm -rf "$SCRATCH"
}
trap stop_sandbox EXIT

# start_sandbox [OPTION...] starts it on a free port, in place of the one before, shows what it prints, and points
# TEMPIRO_DEPLOYMENT at it.
start_sandbox() {
    local log=$SCRATCH/sandbox.log address
    [ -z "$sandbox_pid" ] || kill "$sandbox_pid"
    : >"$log"
    scripts/sandbox --port 0 "$@" > >(tee "$log") &
    sandbox_pid=$!
    until address=$(grep -om 1 'http://127\.0\.0\.1:[0-9]\+' "$log"); do
        kill -0 "$sandbox_pid" 2>/dev/null || { say "The sandbox did not start." && return 1; }
        sleep 0.1
    done
    export TEMPIRO_DEPLOYMENT=$SCRATCH/deployment.json
    sed "s#http://127\.0\.0\.1:[0-9]*#$address#" sandbox/deployment.json >"$TEMPIRO_DEPLOYMENT"
}
