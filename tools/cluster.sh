# Sourced by the project's scripts: throw-away PostgreSQL clusters and the schema's load order.

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
postgres_bin=/usr/lib/postgresql/15/bin

# PostgreSQL will not run as root, so root borrows the account that its package creates.
as_database_owner() {
    if [ "$(id -u)" = 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}

# start_cluster [server options]: starts an empty cluster in a new folder and points libpq at it.
start_cluster() {
    cluster_dir=$(mktemp -d -t kestramole.XXXXXX)
    [ "$(id -u)" != 0 ] || chown postgres "$cluster_dir"
    as_database_owner "$postgres_bin/initdb" --no-sync --auth=trust --username=kestramole \
        --encoding=UTF8 --locale=C "$cluster_dir/data" >/dev/null
    as_database_owner "$postgres_bin/pg_ctl" start --wait --silent -D "$cluster_dir/data" \
        -l "$cluster_dir/log" -o "-k $cluster_dir -c listen_addresses= -c jit=off ${*:--c fsync=off}"
    unset PGPORT PGSERVICE PGHOSTADDR
    export PGHOST=$cluster_dir PGUSER=kestramole PGDATABASE=postgres
    export PGOPTIONS='-c search_path=DBA,public -c client_min_messages=warning'
}

stop_cluster() {
    as_database_owner "$postgres_bin/pg_ctl" stop --silent -m immediate -D "$cluster_dir/data" || true
    rm -rf "$cluster_dir"
}

# load_sql DATABASE PATH...: runs files and folders of db/ in one transaction, a folder in name order.
load_sql() {
    local database=$1 path file files=() LC_ALL=C
    shift
    for path in "$@"; do
        for file in "$project_root/db/$path" "$project_root/db/$path"/*.sql; do
            [ ! -f "$file" ] || files+=(-f "$file")
        done
    done
    [ ${#files[@]} = 0 ] ||
        "$postgres_bin/psql" -qX1 -v ON_ERROR_STOP=1 -o /dev/null -d "$database" "${files[@]}"
}

# create_schema DATABASE
create_schema() {
    "$postgres_bin/createdb" "$1"
    load_sql "$1" types.sql tables routines views
}
